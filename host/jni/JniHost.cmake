# The JNI host: a library of its own, built only where a JDK is found (JAVA_HOME or the system's default JDK).
# It is the only code that includes <jni.h>. The Java activity in host/java is compiled next to it, so the JNI
# tests can put it on a desktop JVM's class path.
include_guard(GLOBAL)

find_package(JNI COMPONENTS JVM)
if(NOT JNI_FOUND)
    message(STATUS "No JDK found: the JNI host and its tests are not built")
    return()
endif()

add_library(host_jni STATIC ${CMAKE_SOURCE_DIR}/host/jni/JniHost.cpp ${CMAKE_SOURCE_DIR}/host/jni/JniExports.cpp)
target_include_directories(host_jni SYSTEM PUBLIC ${JNI_INCLUDE_DIRS})
target_link_libraries(host_jni PUBLIC host ${JAVA_JVM_LIBRARY})

# javac of the same JDK as the VM library, so the class files suit the VM that runs them.
get_filename_component(MAKEOVER_JDK_HOME ${JAVA_INCLUDE_PATH} DIRECTORY)
find_program(MAKEOVER_JAVAC javac HINTS ${MAKEOVER_JDK_HOME}/bin NO_DEFAULT_PATH)
if(NOT MAKEOVER_JAVAC)
    find_program(MAKEOVER_JAVAC javac)
endif()

file(GLOB_RECURSE MAKEOVER_JAVA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/java/*.java)
set(MAKEOVER_JAVA_CLASSES ${CMAKE_BINARY_DIR}/java/classes)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/java/classes.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${MAKEOVER_JAVA_CLASSES}
    COMMAND ${MAKEOVER_JAVAC} -Xlint:all -Werror -d ${MAKEOVER_JAVA_CLASSES} ${MAKEOVER_JAVA_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/java/classes.stamp
    DEPENDS ${MAKEOVER_JAVA_SOURCES}
    COMMENT "Compiling the Java activity"
    VERBATIM)
add_custom_target(host_java ALL DEPENDS ${CMAKE_BINARY_DIR}/java/classes.stamp)
