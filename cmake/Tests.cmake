# One test executable per folder under tests/engine, tests/game and tests/host (tests/<group>/<folder>),
# so a broken folder cannot stop the others from building. Every test carries its group as a CTest label.
find_package(GTest REQUIRED)
include(GoogleTest)
enable_testing()

file(GLOB SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(test_support STATIC ${SUPPORT_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(test_support PUBLIC game GTest::gtest GTest::gmock ${CMAKE_DL_LIBS})
find_file(MAKEOVER_GL_DRIVER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri NO_DEFAULT_PATH)
if(MAKEOVER_GL_DRIVER)
    target_compile_definitions(test_support PUBLIC MAKEOVER_GL_DRIVER="${MAKEOVER_GL_DRIVER}")
endif()

set(TEST_ENVIRONMENT
    "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;MAKEOVER_ASSETS=${CMAKE_BINARY_DIR}/assets;MAKEOVER_SOURCE=${CMAKE_SOURCE_DIR};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;ASAN_OPTIONS=detect_leaks=1")
# Every sanitized test runs through env with that environment and tests/support/lsan-retry, which repeats
# a run once when LeakSanitizer's own machinery failed at exit (see the script).
set(TEST_LAUNCHER env ${TEST_ENVIRONMENT} ${CMAKE_SOURCE_DIR}/tests/support/lsan-retry)

function(add_test_folder group folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${group}/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(target ${group}_${folder}_tests)
    string(REPLACE "/" "_" target ${target})
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE test_support GTest::gtest_main)
    # Test discovery flattens a multi-valued ENVIRONMENT property, so every test runs through env instead.
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${TEST_LAUNCHER}")
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${group})
endfunction()

foreach(group engine game host)
    file(GLOB folders LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/tests/${group}
         CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${group}/*)
    foreach(folder ${folders})
        if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/${group}/${folder})
            add_test_folder(${group} ${folder})
        endif()
    endforeach()
endforeach()

# Further groups (jni, e2e, fuzz, tsan, install, window) bring their own CMake file when they exist.
foreach(extra jni e2e fuzz tsan install window)
    include(${CMAKE_SOURCE_DIR}/tests/${extra}/${extra}.cmake OPTIONAL)
endforeach()

# The content tool's tests and the content audit.
include(${CMAKE_SOURCE_DIR}/tools/tests/tools.cmake OPTIONAL)
