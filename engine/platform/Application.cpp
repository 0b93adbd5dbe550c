/*
 * Runs the program from start to exit code: opens the view, launches the game, then repeats frames
 * until the window closes or the frame limit is reached. In each frame, window events go to the
 * stage first, then the clock and the stage advance by the same step, and a screenshot may follow.
 * Headless runs use a fixed step and add replay events before the stage runs; windowed runs
 * measure real time and are paced to the display. The stage gets its size and its frame drawer
 * before the launch hook, and it is reset while the view still exists.
 */
#include "engine/platform/Application.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/platform/ReplayScript.h"
#include "engine/platform/View.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace engine {

namespace {

// Not owned: the constructor sets it and the destructor clears it, so current() is null outside an
// application's lifetime.
Application* g_application = nullptr;

// A fixed step makes headless time depend on the frame count alone: 60 frames are one second,
// however long they take to compute.
constexpr float HeadlessStep = 1.0f / 60.0f;
// A long stall (a debugger, a dragged window) must not fast-forward the game.
constexpr float LongestRealStep = 0.1f;

// Frames count from 1, so shotEvery = 30 picks frames 30, 60, 90. The test for a positive value
// also keeps the modulo from dividing by zero.
bool isShotFrame(const RunOptions& options, long frame) {
    return (options.shotEvery > 0 && frame % options.shotEvery == 0) ||
           std::find(options.shots.begin(), options.shots.end(), frame) != options.shots.end();
}

// The number is padded to five digits (frame 42 gives frame-00042.png) and grows wider beyond
// that; even a 19-digit frame number fits the buffer. A failed write is logged and the run goes
// on.
void writeShot(const View& view, const std::string& folder, long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05ld.png", frame);
    std::string path = (std::filesystem::path(folder) / name).string();
    if (!view.captureFrame().savePng(path)) {
        log("RUNNER: screenshot not written (%s)", path.c_str());
    }
}

// Touches and keys are only queued on the stage, while the background, foreground and host events
// call out at once, so those take effect before the stage runs this frame.
void playReplayEvent(Application& application, const RunOptions& options, Stage& stage,
                     const ReplayScript::Event& event) {
    switch (event.kind) {
    case ReplayScript::Kind::Down:
        stage.queueTouch(TouchPhase::Began, event.touchId, event.location);
        break;
    case ReplayScript::Kind::Move:
        stage.queueTouch(TouchPhase::Moved, event.touchId, event.location);
        break;
    case ReplayScript::Kind::Up:
        stage.queueTouch(TouchPhase::Ended, event.touchId, event.location);
        break;
    // A replay has one event for the whole key press, so both halves are queued in the same frame.
    case ReplayScript::Kind::Back:
        stage.queueKey(KeyCode::Back, KeyPhase::Pressed);
        stage.queueKey(KeyCode::Back, KeyPhase::Released);
        break;
    case ReplayScript::Kind::Background:
        application.onEnterBackground();
        break;
    case ReplayScript::Kind::Foreground:
        application.onEnterForeground();
        break;
    case ReplayScript::Kind::Host:
        // Calling an empty std::function throws, so a run without a host logs the event and
        // carries on.
        if (options.hostCall) {
            options.hostCall(event.call, event.amount);
        } else {
            log("REPLAY: host event %s skipped: this run has no host to call", event.call.c_str());
        }
        break;
    }
}

// Window events of one frame. Returns false when the window was closed.
bool pumpEvents(Application& application, View& view, Stage& stage) {
    // Kept between calls because a press and its release usually arrive in different frames. Moves
    // without a held button and releases without a press are dropped.
    static bool mouseDown = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                application.onEnterBackground();
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                application.onEnterForeground();
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                view.handleResize();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Touch screens also send synthetic mouse events; the finger events below carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID ||
                (event.type != SDL_MOUSEMOTION && event.button.button != SDL_BUTTON_LEFT)) {
                break;
            }
            Vec2 at =
                view.windowToDesign(event.type == SDL_MOUSEMOTION ? Vec2(float(event.motion.x), float(event.motion.y))
                                                                  : Vec2(float(event.button.x), float(event.button.y)));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                mouseDown = true;
                stage.queueTouch(TouchPhase::Began, 0, at);
            } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown) {
                mouseDown = false;
                stage.queueTouch(TouchPhase::Ended, 0, at);
            } else if (event.type == SDL_MOUSEMOTION && mouseDown) {
                stage.queueTouch(TouchPhase::Moved, 0, at);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so 0.5 in a window 640 wide
            // becomes 320 before the conversion to design points. The low 16 bits of the finger id
            // plus one give touch ids from 1 to 65536.
            Size window = view.getWindowSize();
            Vec2 at = view.windowToDesign(Vec2(event.tfinger.x * window.width, event.tfinger.y * window.height));
            // Finger ids start after the mouse's 0.
            int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xffff);
            TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
            stage.queueTouch(phase, id, at);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                event.key.keysym.sym == SDLK_AC_BACK) {
                // Holding a key makes the system repeat its key-down; dropping repeats leaves one
                // Pressed and one Released.
                if (event.key.repeat == 0) {
                    stage.queueKey(KeyCode::Back, event.type == SDL_KEYDOWN ? KeyPhase::Pressed : KeyPhase::Released);
                }
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// Without a display SDL falls back to its offscreen driver, unless that was asked for: a window nobody sees.
bool fellBackToOffscreen() {
    // The driver name is null until SDL's video has started, so this check belongs after
    // View::open. The substring search also finds the driver when the variable holds a list of
    // several.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    const bool offscreen = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return offscreen && !(requested && std::strstr(requested, driver));
}

// A window's frame waits for the display (vsync). Where the swap does not wait (vsync refused, a window that
// is not shown) a frame clearly shorter than the display's period sleeps the rest, so it is never a busy loop.
void paceFrame(uint64_t frameStart, double period) {
    // At 60 Hz the period is about 16.7 ms and the limit 15 ms: a frame that took 5 ms sleeps
    // about 11.7 ms, one that took 15.5 ms does not sleep. The margin leaves frames already held
    // back by vsync alone.
    const double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    if (spent < period * 0.9) {
        std::this_thread::sleep_for(std::chrono::duration<double>(period - spent));
    }
}

} // namespace

Application::Application() {
    assert(!g_application && "one application per process");
    g_application = this;
}

Application::~Application() {
    g_application = nullptr;
}

Application* Application::current() {
    return g_application;
}

int Application::run(const RunOptions& options) {
    // These must be set before View::open starts SDL's video. The last argument 0 keeps a value
    // that the environment already has.
    if (options.headless) {
        // The real code paths run without a screen or a sound card.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    ReplayScript replay;
    // Loaded before the view opens, so an unreadable script ends the run without showing a window.
    if (!options.replayPath.empty() && !ReplayScript::load(options.replayPath, replay)) {
        return 1;
    }
    if (!options.screenshotDir.empty()) {
        // The error_code overload does not throw. If the folder cannot be made, the run continues
        // and each shot logs its own failure.
        std::error_code error;
        std::filesystem::create_directories(options.screenshotDir, error);
    }

    std::unique_ptr<View> view = View::open("Makeover", options.pixelWidth, options.pixelHeight);
    if (!view) {
        return 1;
    }
    if (!options.headless && fellBackToOffscreen()) {
        log("RUNNER: no display to show the window on: play with --headless");
        return 1;
    }
    const double displayPeriod = view->getDisplayPeriod();
    Stage& stage = Stage::instance();
    stage.setWindowSizeInPixels(view->getFrameSize());
    view->attachTo(stage);
    if (!onLaunch()) {
        log("RUNNER: launch failed");
        stage.reset();
        return 1;
    }

    // Taken after the launch, so loading time does not count towards the first frame's step.
    uint64_t lastTicks = SDL_GetPerformanceCounter();
    double elapsed = 0.0;
    // A limit of 3 runs frames 1, 2 and 3; 0 runs none, and a negative limit leaves closing the
    // window as the way out.
    for (long frame = 1; options.frames < 0 || frame <= options.frames; ++frame) {
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        if (!pumpEvents(*this, *view, stage)) {
            break;
        }
        float dt = HeadlessStep;
        if (options.headless) {
            // elapsed is still the time before this frame's step, so events at t = 0 play on frame
            // 1 and an event at t = 0.5 on frame 31, after 30 steps.
            for (const ReplayScript::Event& event : replay.takeDue(elapsed)) {
                playReplayEvent(*this, options, stage, event);
            }
        } else {
            uint64_t ticks = SDL_GetPerformanceCounter();
            dt = std::min(LongestRealStep, float(double(ticks - lastTicks) / double(SDL_GetPerformanceFrequency())));
            // Moves on by the full real time even when dt was capped: after a 2 s stall the game
            // advances 0.1 s and the rest is dropped, not caught up later.
            lastTicks = ticks;
        }
        // The clock moves first, so code run by the stage already reads this frame's time.
        Clock::instance().advance(dt);
        stage.runFrame(dt);
        elapsed += dt;
        if (!options.screenshotDir.empty() && isShotFrame(options, frame)) {
            writeShot(*view, options.screenshotDir, frame);
        }
        if (!options.headless) {
            paceFrame(frameStart, displayPeriod);
        }
    }
    // Must come before the return, which destroys the view and its GL context.
    stage.reset();
    return 0;
}

} // namespace engine
