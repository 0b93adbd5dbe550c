#pragma once

#include <optional>
#include <string>
#include <vector>

// Runs a program of the build as its own process, the way a player's device starts it.
namespace bench {

struct ProcessRun {
    double micros = 0.0;    // from the start of the process to its exit
    long peakKilobytes = 0; // its peak resident memory
};

// Runs `arguments` (the program first) through run_measured (tests/bench/floor), its output going to
// /dev/null; empty when it could not be started or exited with anything but 0 (logged on stderr).
std::optional<ProcessRun> runProcess(const std::vector<std::string>& arguments);

// A fresh folder for a program's saved data, under the temporary folder; removed when the benchmark
// program exits.
std::string freshDataFolder();

} // namespace bench
