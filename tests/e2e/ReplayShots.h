#pragma once

// A replay kept under tests/e2e/replays played in this process with screenshots, and the screenshots read
// back as boxes of pixels in design points.

#include "engine/core/Color.h"
#include "engine/render/Image.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

// The first line of a replay's .args, as words.
inline std::vector<std::string> replayArguments(const std::string& replay) {
    std::ifstream in(replay + ".args");
    std::string line;
    std::getline(in, line);
    std::istringstream words(line);
    std::vector<std::string> arguments;
    for (std::string word; words >> word;) {
        arguments.push_back(word);
    }
    return arguments;
}

inline std::string argument(const std::vector<std::string>& arguments, const std::string& option) {
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == option) {
            return arguments[i + 1];
        }
    }
    return {};
}

inline std::string shotPath(const std::string& folder, long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05ld.png", frame);
    return folder + name;
}

// A box of the 640 x 960 frame in design points (y up).
struct Box {
    int left, bottom, right, top;
};

// Every second pixel of the box, row by row.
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

} // namespace e2e
