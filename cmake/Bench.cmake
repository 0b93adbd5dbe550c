# One benchmark program from every file under tests/bench; ./bench builds it in Release and runs it.
find_package(benchmark REQUIRED)
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/bench/*.cpp)
add_executable(makeover_bench ${BENCH_SOURCES})
target_include_directories(makeover_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(makeover_bench PRIVATE game benchmark::benchmark)

# The floor the program's start and memory are held against, and the small process that starts and measures
# programs for the benchmarks.
add_executable(start_floor ${CMAKE_SOURCE_DIR}/tests/bench/floor/StartFloor.cpp)
target_link_libraries(start_floor PRIVATE PkgConfig::SDL2 PkgConfig::GLES)
add_executable(run_measured ${CMAKE_SOURCE_DIR}/tests/bench/floor/RunMeasured.cpp)
add_dependencies(makeover_bench start_floor run_measured makeover)
target_compile_definitions(makeover_bench PRIVATE MAKEOVER_FLOOR="$<TARGET_FILE:start_floor>"
                                                   MAKEOVER_PROGRAM="$<TARGET_FILE:makeover>"
                                                   MAKEOVER_RUN_MEASURED="$<TARGET_FILE:run_measured>"
                                                   MAKEOVER_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
