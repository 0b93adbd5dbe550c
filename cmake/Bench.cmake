# One benchmark program from every file under tests/bench; ./bench builds it in Release and runs it.
find_package(benchmark REQUIRED)
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/bench/*.cpp)
add_executable(makeover_bench ${BENCH_SOURCES})
target_include_directories(makeover_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(makeover_bench PRIVATE game benchmark::benchmark)
