#pragma once

#include "App/ESceneID.h"

#include "engine/core/Geometry.h"

#include <functional>
#include <optional>
#include <string>

// Frame benchmarks: the game itself runs in the benchmark program (launched once, as the desktop program
// launches it, headless), a screen is brought on and left to settle for a second, then 600 frames of 1/60 s
// are timed one by one, each from the start of its update to the end of glFinish after its draw. The figure
// is the 99th percentile of those frame times against the 16,667 us of a 60 Hz display, as
// "bench frame-<screen>: ours <p99 us> baseline 16667 ratio <r>"; the median of three such runs.
namespace bench {

// A finger pressed at `from`, moved in a straight line and lifted at `to` over `frames` frames (design
// points, y up), then again from `from`, all through the timed frames.
struct Drag {
    engine::Vec2 from;
    engine::Vec2 to;
    int frames = 30;
};

struct FrameScreen {
    std::function<void()> open; // brings the screen on: a scene change, a form shown over one
    std::optional<Drag> drag;   // none: the screen is only watched
    // The screen's own play before each timed frame (a game's waves and taps), given the frame's number.
    std::function<void(int frame)> play;
};

// The `open` of a screen that is a scene of its own.
std::function<void()> enterScene(ESceneID scene);

// Registers "frame-<screen>"; call it from a static initializer (see ScreenFrames.cpp).
bool registerFrameBenchmark(const std::string& screen, FrameScreen frameScreen);

} // namespace bench
