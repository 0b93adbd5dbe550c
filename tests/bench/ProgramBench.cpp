// The program as a player meets it, each run as its own process against the start floor (tests/bench/floor),
// which only starts SDL's video and audio, makes the GLES 2 context, clears and reads one pixel.
// cold-start: process start to exit of a run to the first frame (microseconds), alternated with the floor.
// memory-home: the peak resident memory (kilobytes, printed in the line's time columns) of the logo and then
// 60 s on the home screen in the release build, against the floor's peak; a line before it gives the peak
// after the first 10 s on the home screen, which should be about the same.
// memory-week: the peak resident memory (kilobytes) of the week of play (tests/e2e/replays/week) in the release
// build, against the floor's peak. The replay runner is the measured process; the kernel's peak of a waited
// child covers the children it waited for, so this is the peak of the week's largest launch.
#include "bench/Comparison.h"
#include "bench/Process.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Frames of the logo before the home screen comes on, and frames of a 60 Hz second.
constexpr long LogoFrames = 180;
constexpr long Second = 60;

std::optional<bench::ProcessRun> runGame(long frames) {
    static const std::string data = bench::freshDataFolder();
    return bench::runProcess({MAKEOVER_PROGRAM, "--headless", "--frames", std::to_string(frames), "--data", data});
}

std::optional<double> micros(const std::optional<bench::ProcessRun>& run) {
    return run ? std::optional<double>(run->micros) : std::nullopt;
}

std::optional<double> kilobytes(const std::optional<bench::ProcessRun>& run) {
    return run ? std::optional<double>(static_cast<double>(run->peakKilobytes)) : std::nullopt;
}

// The first launch makes the save and warms the file cache; neither belongs to a player's usual start.
void warmUp() {
    static const bool warm = [] {
        static_cast<void>(runGame(1));
        static_cast<void>(bench::runProcess({MAKEOVER_FLOOR}));
        return true;
    }();
    static_cast<void>(warm);
}

std::optional<double> coldStart() {
    warmUp();
    return micros(runGame(1));
}

std::optional<double> floorStart() {
    warmUp();
    return micros(bench::runProcess({MAKEOVER_FLOOR}));
}

std::optional<double> homeMemory() {
    warmUp();
    const std::optional<double> early = kilobytes(runGame(LogoFrames + 10 * Second));
    const std::optional<double> late = kilobytes(runGame(LogoFrames + 60 * Second));
    if (early && late) {
        std::printf("memory-home: peak %.0f KB after 10 s on the home screen, %.0f KB after 60 s\n", *early, *late);
    }
    return late;
}

std::optional<double> floorMemory() {
    return kilobytes(bench::runProcess({MAKEOVER_FLOOR}));
}

std::optional<double> weekMemory() {
    return kilobytes(bench::runProcess({"/usr/bin/env", "python3", MAKEOVER_SOURCE_DIR "/scripts/replay", "--program",
                                        MAKEOVER_PROGRAM, "--data", bench::freshDataFolder(), "week"}));
}

const bool registered = bench::registerSampledComparison("cold-start", coldStart, floorStart, 9) &&
                        bench::registerSampledComparison("memory-home", homeMemory, floorMemory, 1) &&
                        bench::registerSampledComparison("memory-week", weekMemory, floorMemory, 1);

} // namespace
