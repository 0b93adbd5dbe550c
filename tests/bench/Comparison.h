#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

// A benchmark compares our code with a baseline measured in the same run. Both sides are registered as
// "<name>/ours" and "<name>/baseline"; the program prints, for every pair, the line
// "bench <name>: ours <us> baseline <us> ratio <r>" from the median wall time of one iteration.
namespace bench {

using Side = std::function<void(benchmark::State&)>;

// Registers both sides; call it from a static initializer of the benchmark's file.
bool registerComparison(const std::string& name, Side ours, Side baseline, int repetitions = 9);

// One measurement taken outside a benchmark loop: a whole program run, a figure over many frames. In
// microseconds unless the benchmark's documentation names another unit; empty when it failed (logged).
using Sample = std::function<std::optional<double>()>;

// Registers a pair whose sides are measured by `samples` calls each, taken in turn (ours, baseline, ours,
// ...) so that a change in the machine's load falls on both sides alike; each side's figure is its median.
bool registerSampledComparison(const std::string& name, Sample ours, Sample baseline, int samples = 9);

} // namespace bench
