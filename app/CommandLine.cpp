#include "CommandLine.h"

#include "engine/platform/ReplayScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>

namespace {

bool parseLong(const char* text, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

bool parseSize(const std::string& text, int& width, int& height) {
    // Both "640x960" and "640×960" are accepted.
    std::string normalized = text;
    size_t cross = normalized.find("\xC3\x97");
    if (cross != std::string::npos) {
        normalized.replace(cross, 2, "x");
    }
    long w = 0;
    long h = 0;
    size_t x = normalized.find('x');
    if (x == std::string::npos || !parseLong(normalized.substr(0, x).c_str(), w) ||
        !parseLong(normalized.substr(x + 1).c_str(), h) || w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool parseFrameList(const std::string& text, std::vector<long>& frames) {
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        long frame = 0;
        if (!parseLong(item.c_str(), frame) || frame <= 0) {
            return false;
        }
        frames.push_back(frame);
    }
    return !frames.empty();
}

} // namespace

void CommandLine::printUsage() {
    std::fprintf(stderr, "usage: makeover [--headless] [--frames N] [--replay FILE] [--screenshots DIR]\n"
                         "                [--shots N,N,...] [--shot-every K] [--now EPOCH] [--seed N] [--size WxH]\n"
                         "                [--data DIR] [--lang zh|en] [--assets DIR] [--host-ads]\n"
                         "                [--parent-gate pass|fail] [--start minigames|hub|spa|makeup|dress|camera]\n");
}

bool CommandLine::parse(int argc, char** argv, CommandLine& out) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--headless") {
            out.run.headless = true;
            continue;
        }
        if (option == "--host-ads") {
            out.hostAds = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "makeover: %s needs a value\n", option.c_str());
            return false;
        }
        std::string value = argv[++i];
        long number = 0;
        bool ok = true;
        if (option == "--frames") {
            ok = parseLong(value.c_str(), number) && number > 0;
            out.run.frames = number;
        } else if (option == "--replay") {
            // A missing or unreadable script is a wrong argument, told before the game starts.
            engine::ReplayScript script;
            ok = engine::ReplayScript::load(value, script);
            out.run.replayPath = value;
        } else if (option == "--screenshots") {
            out.run.screenshotDir = value;
        } else if (option == "--shots") {
            ok = parseFrameList(value, out.run.shots);
        } else if (option == "--shot-every") {
            ok = parseLong(value.c_str(), number) && number > 0;
            out.run.shotEvery = number;
        } else if (option == "--now") {
            ok = parseLong(value.c_str(), number) && number >= 0;
            out.hasNow = true;
            out.now = number;
        } else if (option == "--seed") {
            ok = parseLong(value.c_str(), number) && number >= 0 && number <= 0xffffffffL;
            out.hasSeed = true;
            out.seed = static_cast<uint32_t>(number);
        } else if (option == "--size") {
            ok = parseSize(value, out.run.pixelWidth, out.run.pixelHeight);
        } else if (option == "--data") {
            out.dataDir = value;
        } else if (option == "--lang") {
            ok = value == "zh" || value == "en";
            out.language = value;
        } else if (option == "--assets") {
            out.assetsDir = value;
        } else if (option == "--start") {
            const char* starts[] = {"minigames", "hub", "spa", "makeup", "dress", "camera"};
            ok = std::find(std::begin(starts), std::end(starts), value) != std::end(starts);
            out.start = value;
        } else if (option == "--parent-gate") {
            ok = value == "pass" || value == "fail";
            out.parentGate = value;
        } else {
            std::fprintf(stderr, "makeover: unknown option %s\n", option.c_str());
            return false;
        }
        if (!ok) {
            std::fprintf(stderr, "makeover: bad value for %s: %s\n", option.c_str(), value.c_str());
            return false;
        }
    }
    return true;
}
