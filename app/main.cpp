/*
 * Sets up the engine from the command line, connects a desktop host and runs the game until it
 * returns an exit code. The parsed options fill the engine's shared instances first (search paths,
 * clock, random seed) and then the device language, all before the application is built, so that
 * its start-up already sees them. The host is registered with the bridge for just the length of
 * the run. Exit codes are 2 for bad arguments, 1 for missing resources and otherwise what the
 * application returns.
 */
#include "CommandLine.h"

#include "App/GameApplication.h"
#include "Platform/DeviceLanguage.h"
#include "engine/core/Clock.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Stage.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"

#include <filesystem>
#include <functional>
#include <string>

namespace {

// The resources sit beside the program in a build tree (build/assets) and under share/ in an install
// (bin/makeover, share/makeover/assets); the first that exists wins, --assets overrides both.
std::string defaultAssetsDir(const char* argv0) {
    std::error_code error;
    // The link names the running executable however it was started; where it cannot be read, the
    // path is built from argv[0] against the current directory.
    std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    if (error) {
        program = std::filesystem::absolute(argv0);
    }
    const std::filesystem::path beside = program.parent_path() / "assets";
    const std::filesystem::path installed = program.parent_path().parent_path() / "share" / "makeover" / "assets";
    // The install wins just when the build tree has no res folder and the install has one. With
    // neither, the path beside the program is returned and main's own check reports it. A program
    // at /opt/game/bin/makeover looks in /opt/game/bin/assets, then in
    // /opt/game/share/makeover/assets.
    if (!std::filesystem::is_directory(beside / "res") && std::filesystem::is_directory(installed / "res")) {
        return installed.string();
    }
    return beside.string();
}

// Without --parent-gate a grown-up answers in a dialog; a headless run has nobody to ask.
host::ParentalGate::Mode gateMode(const CommandLine& options) {
    // Tested before the headless case, so an explicit "pass" also holds in a headless run.
    if (options.parentGate == "pass") {
        return host::ParentalGate::Mode::Pass;
    }
    if (options.parentGate == "fail" || options.run.headless) {
        return host::ParentalGate::Mode::Fail;
    }
    return host::ParentalGate::Mode::Ask;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine options;
    switch (CommandLine::parse(argc, argv, options)) {
    case CommandLine::Parsed::Help:
        CommandLine::printUsage(stdout);
        return 0;
    case CommandLine::Parsed::Bad:
        CommandLine::printUsage(stderr);
        return 2;
    case CommandLine::Parsed::Run:
        break;
    }
    std::string assets = options.assetsDir.empty() ? defaultAssetsDir(argv[0]) : options.assetsDir;
    // Without its resources the game could only show a blank screen: a broken install ends here.
    if (!std::filesystem::is_directory(std::filesystem::path(assets) / "res")) {
        engine::log("RUNNER: resource folder missing (%s): build the assets first", assets.c_str());
        return 1;
    }
    engine::FileSystem& files = engine::FileSystem::instance();
    files.addSearchPath(assets);
    if (!options.dataDir.empty()) {
        files.setUserDataDir(options.dataDir);
    }
    if (options.hasNow) {
        // A given time wins over the headless default below, which freezes the clock at the moment
        // of the start.
        engine::Clock::instance().setFixed(options.now);
    } else if (options.run.headless) {
        // Headless runs are repeatable even without --now.
        engine::Clock::instance().setFixed(engine::Clock::instance().nowSeconds());
    }
    if (options.hasSeed) {
        engine::Random::instance().seed(options.seed);
    }
    DeviceLanguage::set(options.language);

    // The host options must be complete before the host is constructed from them below.
    host::DesktopHost::Options hostOptions;
    hostOptions.ads = options.hostAds;
    if (options.run.headless) {
        // Videos end after their seconds of game time, on the same frame in every run.
        hostOptions.runLater = [](double seconds, std::function<void()> done) {
            static int videos = 0;
            // The counter's address is the scheduler key and its value gives each video its own
            // name, "video 1", "video 2", so several can wait at once. The variable is static
            // because its address must outlast this call.
            engine::Stage::instance().getScheduler().scheduleOnce([done = std::move(done)](float) { done(); }, &videos,
                                                                  static_cast<float>(seconds),
                                                                  "video " + std::to_string(++videos));
        };
    }
    hostOptions.parentGate = gateMode(options);
    host::DesktopHost desktopHost(hostOptions);
    // The bridge gets the address of a local object, so it has to be cleared again before main
    // returns.
    host::HostBridge::instance().setHost(&desktopHost);

    // Passes host calls from the run options on to the bridge, which must have its host by the
    // time the run starts.
    options.run.hostCall = [](const std::string& call, int amount) {
        host::HostBridge::instance().deliver(call, amount);
    };
    GameApplication application;
    const char* rooms[] = {"spa", "makeup", "dress", "camera"};
    if (options.start == "minigames") {
        application.setStartScreen(GameApplication::StartScreen::Minigames);
    } else if (options.start == "hub") {
        application.setStartScreen(GameApplication::StartScreen::Hub);
    } else if (options.start == "shop") {
        application.setStartScreen(GameApplication::StartScreen::Shop);
    }
    // The room value is the index into the names, so the array must keep the order of the enum
    // from ROOM_SPA to ROOM_CAMERA. An empty start matches nothing and leaves the application's
    // default.
    for (int room = ROOM_SPA; room <= ROOM_CAMERA; ++room) {
        if (options.start == rooms[room]) {
            application.setStartRoom(static_cast<EGameRoom>(room));
        }
    }
    const int code = application.run(options.run);
    // Cleared while the host still exists; the application and the host are destroyed after this,
    // in that order.
    host::HostBridge::instance().setHost(nullptr);
    return code;
}
