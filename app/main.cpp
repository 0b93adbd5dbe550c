#include "CommandLine.h"

#include "App/GameApplication.h"
#include "engine/core/Clock.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <filesystem>

namespace {

// build/assets sits beside the program unless --assets says otherwise.
std::string defaultAssetsDir(const char* argv0) {
    std::error_code error;
    std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    if (error) {
        program = std::filesystem::absolute(argv0);
    }
    return (program.parent_path() / "assets").string();
}

} // namespace

int main(int argc, char** argv) {
    CommandLine options;
    if (!CommandLine::parse(argc, argv, options)) {
        CommandLine::printUsage();
        return 2;
    }
    std::string assets = options.assetsDir.empty() ? defaultAssetsDir(argv[0]) : options.assetsDir;
    if (!std::filesystem::is_directory(assets)) {
        engine::log("RUNNER: resource folder missing (%s): build the assets first", assets.c_str());
    }
    engine::FileSystem& files = engine::FileSystem::instance();
    files.addSearchPath(assets);
    if (!options.dataDir.empty()) {
        files.setUserDataDir(options.dataDir);
    }
    if (options.hasNow) {
        engine::Clock::instance().setFixed(options.now);
    } else if (options.run.headless) {
        // Headless runs are repeatable even without --now.
        engine::Clock::instance().setFixed(engine::Clock::instance().nowSeconds());
    }
    if (options.hasSeed) {
        engine::Random::instance().seed(options.seed);
    }
    GameApplication application;
    return application.run(options.run);
}
