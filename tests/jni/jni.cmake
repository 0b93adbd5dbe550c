# Tests of the JNI host on a desktop JVM started through the invocation API, with the Java activity on its
# class path and -Xcheck:jni. Built only where a JDK is found.
include(${CMAKE_SOURCE_DIR}/host/jni/JniHost.cmake)
if(NOT TARGET host_jni)
    return()
endif()

file(GLOB JNI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/jni/*.cpp)
add_executable(jni_tests ${JNI_TEST_SOURCES})
# The whole JNI host goes in, and its symbols stay visible: the VM finds JNI_OnLoad_makeover and the native
# methods in the program itself, as a library linked in statically.
target_link_libraries(jni_tests PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,host_jni>" test_support GTest::gtest_main)
set_target_properties(jni_tests PROPERTIES ENABLE_EXPORTS ON)
add_dependencies(jni_tests host_java)
target_compile_definitions(jni_tests PRIVATE MAKEOVER_JAVA_CLASSES="${MAKEOVER_JAVA_CLASSES}")
set_target_properties(jni_tests PROPERTIES CROSSCOMPILING_EMULATOR "${TEST_LAUNCHER}")
# -Xcheck:jni reports misuse of JNI on the output and carries on; such a report fails the test.
gtest_discover_tests(jni_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS jni FAIL_REGULAR_EXPRESSION "(WARNING|FATAL ERROR) in native method")
