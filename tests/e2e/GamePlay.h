#pragma once

// The real game application played in this process, headless, with the desktop host over the built assets.

#include "App/GameApplication.h"

#include "engine/core/Clock.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "support/GlDriverPin.h"

#include <cstdlib>
#include <filesystem>
#include <string>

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

} // namespace e2e
