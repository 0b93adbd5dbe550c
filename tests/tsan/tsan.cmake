# The thread hand-over under ThreadSanitizer: the engine's main-thread queue, the host bridge's callback
# registry, the desktop host whose video thread reports finished videos (with what it stands on: host methods,
# the parental gate, files and the log) and the game's notification hand-over, compiled a second time with
# -fsanitize=thread and nothing else.
set(TSAN_SOURCES
    ${CMAKE_SOURCE_DIR}/engine/core/MainThreadQueue.cpp
    ${CMAKE_SOURCE_DIR}/engine/core/Log.cpp
    ${CMAKE_SOURCE_DIR}/engine/core/FileSystem.cpp
    ${CMAKE_SOURCE_DIR}/host/HostBridge.cpp
    ${CMAKE_SOURCE_DIR}/host/HostMethod.cpp
    ${CMAKE_SOURCE_DIR}/host/ParentalGate.cpp
    ${CMAKE_SOURCE_DIR}/host/DesktopHost.cpp
    ${CMAKE_SOURCE_DIR}/Classes/Platform/NotificationHandOver.cpp)
file(GLOB TSAN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/tsan/*.cpp)
add_executable(tsan_tests ${TSAN_SOURCES} ${TSAN_TEST_SOURCES})
target_include_directories(tsan_tests PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/Classes)
target_link_libraries(tsan_tests PRIVATE PkgConfig::SDL2 GTest::gtest GTest::gtest_main Threads::Threads)
set_property(TARGET tsan_tests PROPERTY COMPILE_OPTIONS -Wall -Wextra -fsanitize=thread -fno-omit-frame-pointer)
set_property(TARGET tsan_tests PROPERTY LINK_OPTIONS -fsanitize=thread)
set_target_properties(tsan_tests PROPERTIES CROSSCOMPILING_EMULATOR "env;TSAN_OPTIONS=halt_on_error=1")
gtest_discover_tests(tsan_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS tsan)
