# Builds content/ into ${CMAKE_BINARY_DIR}/assets on every build. The content tool keeps a manifest of what
# it made from which inputs, so a build with no content change costs a fraction of a second.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(MAKEOVER_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
add_custom_target(assets ALL
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/content_build.py
            --source ${CMAKE_SOURCE_DIR}/content --out ${MAKEOVER_ASSETS_DIR}
    COMMENT "Building content into assets"
    VERBATIM USES_TERMINAL)

# Every executable (the game, the test programs) reads the assets, and test targets are only declared after
# this file, so the dependencies are added once the whole project has been read.
function(makeover_executables_need_assets)
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            add_dependencies(${target} assets)
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL makeover_executables_need_assets)
