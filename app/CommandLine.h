#pragma once

#include "engine/platform/Application.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Everything the desktop program takes from its command line.
struct CommandLine {
    engine::RunOptions run;
    std::string assetsDir;
    std::string dataDir;
    std::string language; // "zh" or "en"; empty: the system's
    bool hasNow = false;
    int64_t now = 0;
    bool hasSeed = false;
    uint32_t seed = 0;
    bool hostAds = false;
    std::string parentGate; // headless answer of the parental gate: "pass" or "fail"
    std::string start;      // --start: "minigames", "hub", "shop" or a room ("spa", "makeup", "dress", "camera");
                            // empty: the logo

    enum class Parsed { Run, Help, Bad };
    // Bad with a message on stderr when an argument is unknown or malformed; Help for --help or -h.
    [[nodiscard]] static Parsed parse(int argc, char** argv, CommandLine& out);
    static void printUsage(FILE* stream);
};
