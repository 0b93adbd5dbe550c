#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// How the frame loop runs: in a window with real time, or headless with a fixed 1/60 s step, scripted input
// and screenshots. Sizes in pixels.
struct RunOptions {
    bool headless = false;
    long frames = -1; // stop after this many frames; -1 runs until the window closes
    std::string replayPath;
    std::string screenshotDir;
    std::vector<long> shots; // frame numbers (from 1) to write as DIR/frame-NNNNN.png
    long shotEvery = 0;      // also every K-th frame when positive
    int pixelWidth = 640;
    int pixelHeight = 960;
    // Receives the replay's host events (a native callback's name and argument) at the start of their frame.
    std::function<void(const std::string& call, int amount)> hostCall;
};

// The rendering context the game asks for before the view exists.
struct ContextAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The program's frame: opens the view, calls the game's launch hook once, then runs frames until the end,
// turning window and input events into the stage's touches, keys and the background/foreground hooks.
// One application per process.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    [[nodiscard]] static Application* current();

    // Returns the process exit code: 0 after a normal end, 1 when the view or the launch failed.
    int run(const RunOptions& options);

    [[nodiscard]] virtual ContextAttributes getContextAttributes() const { return {}; }
    // Called once the view exists; false ends the program.
    [[nodiscard]] virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
};

} // namespace engine
