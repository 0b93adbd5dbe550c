/*
 * Turns the program's arguments into a CommandLine and refuses the run at the first one it cannot
 * accept. parse walks the arguments once: flags are handled first, then names are checked against
 * kValueOptions, and then the value is read and tested by the small parsers above it. Problems are
 * told on stderr or in the log before the game starts. The screenshot settings are checked last,
 * because they depend on several options together.
 */
#include "CommandLine.h"

#include "engine/core/Log.h"
#include "engine/platform/ReplayScript.h"
#include "host/HostBridge.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>

namespace {

// Accepts the text only if all of it is one number: "12x" and an empty text fail. value is written
// even on failure, so look at the result first.
bool parseLong(const char* text, long& value) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an older error would reject a good
    // number.
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

bool parseSize(const std::string& text, int& width, int& height) {
    // Both "640x960" and "640×960" are accepted.
    std::string normalized = text;
    size_t cross = normalized.find("\xC3\x97");
    if (cross != std::string::npos) {
        // The sign takes two bytes in UTF-8, and both are replaced by the single letter the split
        // below looks for.
        normalized.replace(cross, 2, "x");
    }
    long w = 0;
    long h = 0;
    size_t x = normalized.find('x');
    // The split is at the first x, so "640x960x2" fails on "960x2". Both sides must lie in 1 to
    // 8192, and the outputs stay untouched on failure.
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
        // An empty item is no number, so "10,,20" is refused. A comma at the very end yields no
        // further item, so "10," passes.
        if (!parseLong(item.c_str(), frame) || frame <= 0) {
            return false;
        }
        // Frames are added to what the list already holds, so a repeated --shots extends the
        // earlier one.
        frames.push_back(frame);
    }
    return !frames.empty();
}

bool callsKnownCallbacks(const engine::ReplayScript& script, const std::string& path) {
    for (const engine::ReplayScript::Event& event : script.getEvents()) {
        // Only host events name a callback; the other kinds pass. The first unknown name ends the
        // check, so a mistyped one is reported before the run.
        if (event.kind == engine::ReplayScript::Kind::Host && !host::HostBridge::isCallbackName(event.call)) {
            engine::log("REPLAY: host event calls no native callback (%s): %s", path.c_str(), event.call.c_str());
            return false;
        }
    }
    return true;
}

// The options followed by a value: any other is unknown, with or without something after it.
constexpr const char* kValueOptions[] = {"--frames", "--replay", "--screenshots", "--shots", "--shot-every",
                                         "--now",    "--seed",   "--size",        "--data",  "--lang",
                                         "--assets", "--start",  "--parent-gate"};

bool takesValue(const std::string& option) {
    // option is a std::string, so the entries are compared by their text and not by address.
    return std::find(std::begin(kValueOptions), std::end(kValueOptions), option) != std::end(kValueOptions);
}

// A screenshot folder is only worth its name when some frame goes into it and it can be written.
bool checkScreenshots(const engine::RunOptions& run) {
    if (run.screenshotDir.empty()) {
        return true;
    }
    const char* problem = nullptr;
    std::error_code error;
    // create_directories also returns false when the folder already exists, so only a false result
    // together with an error counts as failure.
    if (!std::filesystem::create_directories(run.screenshotDir, error) && error) {
        // A folder that was there before may still be read-only, which creating it does not
        // reveal.
        problem = "the folder cannot be made";
    } else if (access(run.screenshotDir.c_str(), W_OK) != 0) {
        problem = "the folder cannot be written";
    } else if (run.shots.empty() && run.shotEvery <= 0) {
        problem = "no --shots or --shot-every says which frames to write";
    }
    if (problem) {
        std::fprintf(stderr, "makeover: bad value for --screenshots: %s (%s)\n", run.screenshotDir.c_str(), problem);
    }
    return problem == nullptr;
}

} // namespace

void CommandLine::printUsage(FILE* stream) {
    // The text is kept by hand: a new option or start value must be added here as well as in
    // parse.
    std::fprintf(stream,
                 "usage: makeover [--headless] [--frames N] [--replay FILE] [--screenshots DIR]\n"
                 "                [--shots N,N,...] [--shot-every K] [--now EPOCH] [--seed N] [--size WxH]\n"
                 "                [--data DIR] [--lang zh|en] [--assets DIR] [--host-ads]\n"
                 "                [--parent-gate pass|fail] [--start minigames|hub|shop|spa|makeup|dress|camera]\n");
}

// out is filled while the arguments are read, so after Help or Bad it may hold part of them. When
// an option is repeated the last value wins, except for --shots.
CommandLine::Parsed CommandLine::parse(int argc, char** argv, CommandLine& out) {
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
            // Help ends the parsing at once, so later arguments are not looked at, but a bad one
            // before it is still reported.
            return Parsed::Help;
        }
        // This comes before the test for a missing value, so an unknown name at the end is called
        // unknown and not incomplete.
        if (!takesValue(option)) {
            std::fprintf(stderr, "makeover: unknown option %s\n", option.c_str());
            return Parsed::Bad;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "makeover: %s needs a value\n", option.c_str());
            return Parsed::Bad;
        }
        // The next argument is taken whatever it looks like: "--data --headless" names a folder
        // "--headless" and sets no flag.
        std::string value = argv[++i];
        long number = 0;
        bool ok = true;
        if (option == "--frames") {
            ok = parseLong(value.c_str(), number) && number > 0;
            // The field is set even when the test failed; the shared check after the chain then
            // returns Bad.
            out.run.frames = number;
        } else if (option == "--replay") {
            // A missing or unreadable script is a wrong argument, told before the game starts.
            engine::ReplayScript script;
            // The script is loaded only to test it, and the run gets just its path. The callbacks
            // are looked at only once loading has succeeded.
            ok = engine::ReplayScript::load(value, script) && callsKnownCallbacks(script, value);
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
            // Zero is a valid time, so a separate flag has to tell it from no time given; --seed
            // does the same.
            out.hasNow = true;
            out.now = number;
        } else if (option == "--seed") {
            // The upper bound is the largest 32-bit value, so the cast below loses nothing.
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
            const char* starts[] = {"minigames", "hub", "shop", "spa", "makeup", "dress", "camera"};
            ok = std::find(std::begin(starts), std::end(starts), value) != std::end(starts);
            out.start = value;
        } else if (option == "--parent-gate") {
            ok = value == "pass" || value == "fail";
            out.parentGate = value;
        } else {
            // Reached only by a name that is listed in kValueOptions but has no branch above.
            std::fprintf(stderr, "makeover: unknown option %s\n", option.c_str());
            return Parsed::Bad;
        }
        if (!ok) {
            std::fprintf(stderr, "makeover: bad value for %s: %s\n", option.c_str(), value.c_str());
            return Parsed::Bad;
        }
    }
    // Checked after the loop so that --shots may come before or after --screenshots. The check
    // also creates the folder.
    return checkScreenshots(out.run) ? Parsed::Run : Parsed::Bad;
}
