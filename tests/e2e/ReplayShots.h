#pragma once

// What the replay tests play and read back: a recorded replay as its .args launch it, the screenshots the run
// wrote, and boxes of their pixels.

#include "e2e/GamePlay.h"

#include "engine/render/Image.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

// The value after `option` in the replay's .args (its first launch), or empty.
inline std::string replayArgument(const std::string& replay, const std::string& option) {
    std::ifstream in(replay + ".args");
    std::string line;
    std::getline(in, line);
    std::istringstream words(line);
    const std::vector<std::string> list{std::istream_iterator<std::string>(words),
                                        std::istream_iterator<std::string>()};
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i] == option) {
            return list[i + 1];
        }
    }
    return {};
}

// A recorded replay of tests/e2e/replays, by its name.
struct Replay {
    explicit Replay(const std::string& name) : path(std::string(MAKEOVER_E2E_REPLAYS) + "/" + name) {}

    [[nodiscard]] std::string argument(const std::string& option) const { return replayArgument(path, option); }
    // The game prepared with the replay's "--now" and "--seed"; returns the data folder, empty when none.
    [[nodiscard]] std::string prepare() const {
        return prepareGame(std::stoll(argument("--now")), static_cast<unsigned>(std::stoul(argument("--seed"))));
    }
    // A headless run of the replay for its "--frames".
    [[nodiscard]] engine::RunOptions run() const { return run(std::stol(argument("--frames"))); }
    [[nodiscard]] engine::RunOptions run(long frames) const { return headlessRun(frames, path + ".json"); }

    std::string path; // without its ending
};

inline std::string shotPath(const std::string& folder, long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05ld.png", frame);
    return folder + name;
}

// A box of the 640 x 960 frame in design points, y up.
struct Box {
    int left, bottom, right, top;
};

// Every second pixel of the box.
inline std::vector<engine::Color4B> pixels(const engine::Image& image, const Box& box) {
    std::vector<engine::Color4B> out;
    for (int y = box.bottom; y < box.top; y += 2) {
        for (int x = box.left; x < box.right; x += 2) {
            out.push_back(image.getPixel(x, image.getHeight() - 1 - y));
        }
    }
    return out;
}

inline size_t colours(const std::vector<engine::Color4B>& box) {
    std::set<uint32_t> seen;
    for (const engine::Color4B& c : box) {
        seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    }
    return seen.size();
}

// The share of the box's pixels that are of a kind.
inline float share(const std::vector<engine::Color4B>& box, const std::function<bool(const engine::Color4B&)>& kind) {
    size_t count = 0;
    for (const engine::Color4B& c : box) {
        count += kind(c) ? 1 : 0;
    }
    return box.empty() ? 0.0f : static_cast<float>(count) / static_cast<float>(box.size());
}

} // namespace e2e
