#include "engine/platform/Application.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/platform/ReplayScript.h"
#include "engine/platform/View.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

Application* g_application = nullptr;

constexpr float HeadlessStep = 1.0f / 60.0f;
// A long stall (a debugger, a dragged window) must not fast-forward the game.
constexpr float LongestRealStep = 0.1f;

bool isShotFrame(const RunOptions& options, long frame) {
    return (options.shotEvery > 0 && frame % options.shotEvery == 0) ||
           std::find(options.shots.begin(), options.shots.end(), frame) != options.shots.end();
}

void writeShot(const View& view, const std::string& folder, long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05ld.png", frame);
    std::string path = (std::filesystem::path(folder) / name).string();
    if (!view.captureFrame().savePng(path)) {
        log("RUNNER: screenshot not written (%s)", path.c_str());
    }
}

void queueReplayEvent(Stage& stage, const ReplayScript::Event& event) {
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
    case ReplayScript::Kind::Back:
        stage.queueKey(KeyCode::Back, KeyPhase::Pressed);
        stage.queueKey(KeyCode::Back, KeyPhase::Released);
        break;
    }
}

// Window events of one frame. Returns false when the window was closed.
bool pumpEvents(Application& application, View& view, Stage& stage) {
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
    if (options.headless) {
        // The real code paths run without a screen or a sound card.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    ReplayScript replay;
    if (!options.replayPath.empty() && !ReplayScript::load(options.replayPath, replay)) {
        return 1;
    }
    if (!options.screenshotDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.screenshotDir, error);
    }

    std::unique_ptr<View> view = View::open("Makeover", options.pixelWidth, options.pixelHeight);
    if (!view) {
        return 1;
    }
    Stage& stage = Stage::instance();
    stage.setWindowSizeInPixels(view->getFrameSize());
    view->attachTo(stage);
    if (!onLaunch()) {
        log("RUNNER: launch failed");
        stage.reset();
        return 1;
    }

    uint64_t lastTicks = SDL_GetPerformanceCounter();
    double elapsed = 0.0;
    for (long frame = 1; options.frames < 0 || frame <= options.frames; ++frame) {
        if (!pumpEvents(*this, *view, stage)) {
            break;
        }
        float dt = HeadlessStep;
        if (options.headless) {
            for (const ReplayScript::Event& event : replay.takeDue(elapsed)) {
                queueReplayEvent(stage, event);
            }
        } else {
            uint64_t ticks = SDL_GetPerformanceCounter();
            dt = std::min(LongestRealStep, float(double(ticks - lastTicks) / double(SDL_GetPerformanceFrequency())));
            lastTicks = ticks;
        }
        Clock::instance().advance(dt);
        stage.runFrame(dt);
        elapsed += dt;
        if (!options.screenshotDir.empty() && isShotFrame(options, frame)) {
            writeShot(*view, options.screenshotDir, frame);
        }
    }
    stage.reset();
    return 0;
}

} // namespace engine
