#pragma once

// The real game application played in this process, headless, with the desktop host over the built assets.

#include "App/GameApplication.h"

#include "engine/core/Clock.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Stage.h"
#include "engine/platform/Application.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "support/GlDriverPin.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace e2e {

// A fresh data folder for the saves, the built assets, the clock at a fixed time and the random generators
// seeded. Returns the data folder, empty when it could not be made.
inline std::string prepareGame(int64_t now, unsigned seed) {
    std::string data = (std::filesystem::temp_directory_path() / "makeover-e2e-XXXXXX").string();
    if (mkdtemp(data.data()) == nullptr) {
        return {};
    }
    engine::FileSystem& files = engine::FileSystem::instance();
    files.setSearchPaths({std::getenv("MAKEOVER_ASSETS")});
    files.setUserDataDir(data);
    engine::Clock::instance().setFixed(now);
    engine::Random::instance().seed(seed);
    return data;
}

// A headless run of `frames` frames, playing the replay file `replayFile` when one is named.
inline engine::RunOptions headlessRun(long frames, const std::string& replayFile = {}) {
    engine::RunOptions options;
    options.headless = true;
    options.frames = frames;
    options.replayPath = replayFile;
    return options;
}

// The screenshot folder of `name` in the build's e2e shots, emptied of an earlier run's frames.
inline std::string shotsFolder(const std::string& name) {
    const std::string folder = std::string(MAKEOVER_E2E_SHOTS) + "/" + name;
    std::filesystem::remove_all(folder);
    return folder;
}

// Runs the game to the end of the options' frames over a desktop host of these options; returns the
// program's exit code.
inline int playGame(const engine::RunOptions& options, GameApplication& game,
                    const host::DesktopHost::Options& hostOptions = {}) {
    host::DesktopHost desktopHost(hostOptions);
    host::HostBridge::instance().setHost(&desktopHost);
    engine::RunOptions withHost = options;
    withHost.hostCall = [](const std::string& call, int amount) { host::HostBridge::instance().deliver(call, amount); };
    const int code = game.run(withHost);
    host::HostBridge::instance().setHost(nullptr);
    return code;
}

inline int playGame(const engine::RunOptions& options) {
    GameApplication game;
    return playGame(options, game);
}

// The game from `start`, with `everyFrame` called on each frame from its launch on.
class WatchedGame : public GameApplication {
public:
    WatchedGame(StartScreen start, std::function<void()> everyFrame) : m_everyFrame(std::move(everyFrame)) {
        setStartScreen(start);
    }

    bool onLaunch() override {
        if (!GameApplication::onLaunch()) {
            return false;
        }
        engine::Stage::instance().getScheduler().schedule([this](float) { m_everyFrame(); }, this, 0.0f,
                                                          engine::Scheduler::RepeatForever, 0.0f, false, "watch");
        return true;
    }

private:
    std::function<void()> m_everyFrame;
};

} // namespace e2e
