# One benchmark program from every file under tests/bench; ./bench builds it in Release and runs it.
find_package(benchmark REQUIRED)
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/bench/*.cpp)
add_executable(makeover_bench ${BENCH_SOURCES})
target_include_directories(makeover_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(makeover_bench PRIVATE game benchmark::benchmark)

# The floor the program's start and memory are held against; the benchmarks start it and the program itself.
add_executable(start_floor ${CMAKE_SOURCE_DIR}/tests/bench/floor/StartFloor.cpp)
target_link_libraries(start_floor PRIVATE PkgConfig::SDL2 PkgConfig::GLES)
add_dependencies(makeover_bench start_floor makeover)
target_compile_definitions(makeover_bench PRIVATE MAKEOVER_FLOOR="$<TARGET_FILE:start_floor>"
                                                   MAKEOVER_PROGRAM="$<TARGET_FILE:makeover>")
