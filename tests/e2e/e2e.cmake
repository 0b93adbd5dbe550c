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
    # LeakSanitizer's check at exit sometimes crashes while llvmpipe's rasteriser threads are about, and in
    # some builds of the test program every time (a second run does not help there); drawing on the game's own
    # thread leaves it nothing to trip over. The programs the tests start inherit it.
    set(E2E_LAUNCHER ${TEST_LAUNCHER})
    list(INSERT E2E_LAUNCHER 1 LP_NUM_THREADS=0)
    set_target_properties(e2e_tests PROPERTIES CROSSCOMPILING_EMULATOR "${E2E_LAUNCHER}")
    gtest_discover_tests(e2e_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e)
endif()

# Every replay under tests/e2e/replays, played by the desktop program with its .args, .save.sql and .expect
# as scripts/replay plays it (docs/replay-format.md): a new replay is a new test.
file(GLOB E2E_REPLAY_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/replays/*.json)
foreach(replay ${E2E_REPLAY_FILES})
    get_filename_component(name ${replay} NAME_WE)
    add_test(NAME Replay.${name} COMMAND ${TEST_LAUNCHER} python3 ${CMAKE_SOURCE_DIR}/scripts/replay
                                         --program $<TARGET_FILE:makeover> ${replay})
    # Whole visits are over a minute of play under the sanitizers; a busy machine needs several times that.
    set_tests_properties(Replay.${name} PROPERTIES LABELS e2e TIMEOUT 900)
endforeach()
# The week of play is seven long launches under the sanitizers.
set_tests_properties(Replay.week PROPERTIES TIMEOUT 1800)

# A short random play over every prepared save (the long runs are in the README).
add_test(NAME Monkey COMMAND ${TEST_LAUNCHER} python3 ${CMAKE_SOURCE_DIR}/scripts/monkey --events 20000
                             --jobs 4 --program $<TARGET_FILE:makeover>)
set_tests_properties(Monkey PROPERTIES LABELS e2e TIMEOUT 900 PROCESSORS 4)
