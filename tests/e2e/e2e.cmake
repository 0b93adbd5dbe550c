# End-to-end replays: the real game application in-process over the built assets, driven by replay scripts
# through the headless runner. Screenshots stay in the build folder (e2e-shots/<test>/) as artefacts.
file(GLOB E2E_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
if(E2E_SOURCES)
    add_executable(e2e_tests ${E2E_SOURCES})
    target_link_libraries(e2e_tests PRIVATE test_support GTest::gtest_main)
    target_compile_definitions(e2e_tests PRIVATE MAKEOVER_E2E_SHOTS="${CMAKE_BINARY_DIR}/e2e-shots"
                                                 MAKEOVER_E2E_REPLAYS="${CMAKE_SOURCE_DIR}/tests/e2e/replays"
                                                 MAKEOVER_PROGRAM="$<TARGET_FILE:makeover>")
    # Some tests start the desktop program itself, as a player would.
    add_dependencies(e2e_tests makeover)
    set_target_properties(e2e_tests PROPERTIES CROSSCOMPILING_EMULATOR "env;${TEST_ENVIRONMENT}")
    gtest_discover_tests(e2e_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e)
endif()
