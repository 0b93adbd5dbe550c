#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

// A benchmark compares our code with a baseline measured in the same run. Both sides are registered as
// "<name>/ours" and "<name>/baseline"; the program prints, for every pair, the line
// "bench <name>: ours <us> baseline <us> ratio <r>" from the median wall time of one iteration.
namespace bench {

using Side = std::function<void(benchmark::State&)>;

// Registers both sides; call it from a static initializer of the benchmark's file.
bool registerComparison(const std::string& name, Side ours, Side baseline, int repetitions = 9);

} // namespace bench
