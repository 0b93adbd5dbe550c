# The installed layout: `cmake --install` into a prefix inside the build folder, then the installed program
# run headless with no --assets.
add_test(NAME install.installed_program_runs
         COMMAND ${CMAKE_SOURCE_DIR}/tests/install/installed-run.sh ${CMAKE_BINARY_DIR}
                 ${CMAKE_BINARY_DIR}/install-test)
set_tests_properties(install.installed_program_runs PROPERTIES LABELS e2e ENVIRONMENT "${TEST_ENVIRONMENT}")
