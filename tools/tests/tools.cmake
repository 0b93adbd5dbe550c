# The content tool's own tests (label tools), and the checks of the built assets (label game): the audit of
# the resource manifest and test_built_*.py.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

file(GLOB TOOL_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/tests/test_*.py)
foreach(test_file ${TOOL_TESTS})
    get_filename_component(name ${test_file} NAME_WE)
    set(label tools)
    if(name MATCHES "^test_built_")
        set(label game)
    endif()
    add_test(NAME tools.${name} COMMAND ${Python3_EXECUTABLE} -m unittest -v ${name}
             WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tools/tests)
    set_tests_properties(tools.${name} PROPERTIES LABELS ${label}
                         ENVIRONMENT "MAKEOVER_ASSETS=${CMAKE_BINARY_DIR}/assets")
endforeach()

add_test(NAME content.audit
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/content_audit.py
                 --manifest ${CMAKE_SOURCE_DIR}/content/manifest.txt --assets ${CMAKE_BINARY_DIR}/assets)
set_tests_properties(content.audit PROPERTIES LABELS game)

# The include directions between the top folders and clang-format in check mode over the C++ sources.
foreach(check includes format)
    add_test(NAME tools.source_${check}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/source_checks.py ${check} ${CMAKE_SOURCE_DIR})
    set_tests_properties(tools.source_${check} PROPERTIES LABELS tools)
endforeach()
