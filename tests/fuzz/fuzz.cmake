# Fuzz targets: tests/fuzz is built as a project of its own with clang (libFuzzer and AddressSanitizer),
# and every tests/fuzz/<Name>Fuzz.cpp gets a CTest test labelled fuzz that runs it briefly over its seed
# corpus tests/fuzz/corpus/<name>. New targets need no edit here. Long runs are done by hand, for example
#   build-test/fuzz/PngFuzz build-test/fuzz/corpus/png tests/fuzz/corpus/png
find_program(MAKEOVER_FUZZ_CXX NAMES clang++-14 clang++)
find_program(MAKEOVER_FUZZ_CC NAMES clang-14 clang)
if(NOT MAKEOVER_FUZZ_CXX OR NOT MAKEOVER_FUZZ_CC)
    message(STATUS "No clang: the fuzz targets are not built")
    return()
endif()

include(ExternalProject)
set(FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add(fuzz_targets
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz
    BINARY_DIR ${FUZZ_DIR}
    CMAKE_ARGS -DCMAKE_C_COMPILER=${MAKEOVER_FUZZ_CC} -DCMAKE_CXX_COMPILER=${MAKEOVER_FUZZ_CXX}
               -DCMAKE_BUILD_TYPE=Fuzz
    INSTALL_COMMAND ""
    # The sub-build tracks its own sources; running its build every time lets it see engine edits.
    BUILD_ALWAYS ON)

file(GLOB FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp)
foreach(source ${FUZZ_TARGETS})
    get_filename_component(name ${source} NAME_WE)
    string(REGEX REPLACE "Fuzz$" "" corpus ${name})
    string(TOLOWER ${corpus} corpus)
    # New inputs the fuzzer finds go to the build's folder; the seed corpus in the source tree is only read.
    set(found ${FUZZ_DIR}/corpus/${corpus})
    file(MAKE_DIRECTORY ${found} ${FUZZ_DIR}/crashes)
    add_test(NAME ${name}
             COMMAND ${FUZZ_DIR}/${name} -max_total_time=10 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                     -artifact_prefix=${FUZZ_DIR}/crashes/${name}- ${found} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${corpus})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endforeach()
