// The real program, started as a player's device would start it, over saves, resources and arguments that are
// damaged: it must never crash and never lose what a player had saved.
#include "engine/core/SettingsStore.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The logo lasts 3 s; the home screen stands from then on.
constexpr const char* kHomeFrame = "240";
constexpr const char* kHomeShot = "frame-00240.png";
constexpr long kDay = 86400;
constexpr long kNow = 1767000000;

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string randomBytes(size_t size) {
    std::mt19937 random(5);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

struct Outcome {
    int code = -1;
    std::string log; // stdout and stderr
    [[nodiscard]] bool says(const std::string& part) const { return log.find(part) != std::string::npos; }
};

class BadInput : public testing::Test {
protected:
    void SetUp() override {
        std::string dir = (fs::temp_directory_path() / "makeover-bad-input-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        m_dir = dir;
        m_data = m_dir / "data";
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        m_shots = fs::path(MAKEOVER_E2E_SHOTS) / "BadInput" / test;
        fs::remove_all(m_shots);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Starts the program with these arguments, its output in the numbered log file; -1 when it did not start.
    pid_t start(const std::vector<std::string>& arguments, int number, char** environment = environ) const {
        std::vector<std::string> all{MAKEOVER_PROGRAM};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const std::string logPath = logFile(number).string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t child = 0;
        const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment);
        posix_spawn_file_actions_destroy(&actions);
        return error == 0 ? child : -1;
    }

    Outcome finish(pid_t child, int number) const {
        Outcome outcome;
        int status = 0;
        if (child > 0 && waitpid(child, &status, 0) == child) {
            outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        outcome.log = readFile(logFile(number));
        return outcome;
    }

    // Runs the program headless with these arguments after the given ones.
    Outcome play(const std::vector<std::string>& arguments) const {
        std::vector<std::string> headless{"--headless"};
        headless.insert(headless.end(), arguments.begin(), arguments.end());
        return finish(start(headless, 0), 0);
    }

    [[nodiscard]] fs::path logFile(int number) const { return m_dir / ("program-" + std::to_string(number) + ".log"); }

    // Plays the logo into the home screen on the given day, over these resources, with a screenshot of it.
    Outcome playToHome(long now, const std::string& assets = std::getenv("MAKEOVER_ASSETS")) const {
        return play({"--frames", kHomeFrame, "--now", std::to_string(now), "--seed", "3", "--data", m_data.string(),
                     "--assets", assets, "--screenshots", m_shots.string(), "--shots", kHomeFrame});
    }

    // The home screen's sky in the corner and its pink start button (pixels from the top-left of 640 x 960).
    void expectHomeScreen() const {
        const engine::Image home = engine::Image::load((m_shots / kHomeShot).string());
        ASSERT_GT(home.getWidth(), 0);
        EXPECT_NE(home.getPixel(20, 20), (engine::Color4B{255, 255, 255, 255}));
        EXPECT_GT(home.getPixel(470, 960 - 200).r, 200);
    }

    [[nodiscard]] int storedInt(const std::string& key) const {
        return engine::SettingsStore(m_data.string()).getInt(key, -1);
    }

    fs::path m_dir;
    fs::path m_data;
    fs::path m_shots;
};

// Each damage leaves the original at `store`, to be found again at `aside` just as it was.
struct StoreDamage {
    const char* name;
    void (*damage)(const fs::path& store);
};

void PrintTo(const StoreDamage& damage, std::ostream* os) {
    *os << damage.name;
}

class DamagedStore : public BadInput, public testing::WithParamInterface<StoreDamage> {};

TEST_P(DamagedStore, IsMovedAsideAndTheGameStartsFromDefaults) {
    fs::create_directories(m_data);
    const fs::path store = m_data / "settings.db";
    GetParam().damage(store);
    const bool folder = fs::is_directory(store);
    const std::string before = folder ? readFile(store / "photo.png") : readFile(store);

    const Outcome outcome = playToHome(kNow);
    ASSERT_EQ(outcome.code, 0) << outcome.log;
    const fs::path aside = m_data / "settings.db.corrupt-1";
    EXPECT_TRUE(outcome.says("SETTINGS: store corrupt (" + store.string() + "): ")) << outcome.log;
    EXPECT_TRUE(outcome.says("; moved aside to " + aside.string())) << outcome.log;
    EXPECT_EQ(folder ? readFile(aside / "photo.png") : readFile(aside), before) << "kept as it was";
    expectHomeScreen();
    // The new store holds this run's first launch day.
    EXPECT_EQ(storedInt("TIME_DAY"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, DamagedStore,
    testing::Values(StoreDamage{"RandomBytes", [](const fs::path& store) { writeFile(store, randomBytes(10000)); }},
                    StoreDamage{"TruncatedStore",
                                [](const fs::path& store) {
                                    {
                                        engine::SettingsStore settings(store.parent_path().string());
                                        for (int i = 0; i < 50; ++i) {
                                            settings.setInt("SubmenuItem" + std::to_string(i), 1);
                                        }
                                    }
                                    fs::resize_file(store, 6000);
                                }},
                    StoreDamage{"FolderInItsPlace",
                                [](const fs::path& store) {
                                    fs::create_directory(store);
                                    writeFile(store / "photo.png", "a picture the player keeps");
                                }}),
    [](const testing::TestParamInfo<StoreDamage>& info) { return std::string(info.param.name); });

// The launch day counter is written by each run and read by the next: a new day counts, the same day does not.
TEST_F(BadInput, SavedProgressIsReadAgainAfterARestart) {
    for (const auto& [now, days] : {std::pair{kNow, 1}, std::pair{kNow + kDay, 2}, std::pair{kNow + kDay + 60, 2}}) {
        const Outcome outcome = playToHome(now);
        ASSERT_EQ(outcome.code, 0) << outcome.log;
        EXPECT_FALSE(outcome.says("SETTINGS:")) << outcome.log;
        EXPECT_EQ(storedInt("TIME_DAY"), days) << now;
    }
    EXPECT_FALSE(fs::exists(m_data / "settings.db.corrupt-1"));
}

// A resource folder that is missing or empty is a broken install: one line says so and the program ends.
TEST_F(BadInput, BrokenInstallEndsWithAClearLine) {
    fs::create_directories(m_dir / "empty");
    for (const fs::path& assets : {m_dir / "missing", m_dir / "empty"}) {
        const Outcome outcome = playToHome(kNow, assets.string());
        EXPECT_EQ(outcome.code, 1) << assets;
        EXPECT_TRUE(outcome.says("RUNNER: resource folder missing (" + assets.string() + "): ")) << outcome.log;
        EXPECT_FALSE(fs::exists(m_data / "settings.db")) << "nothing saved from a game that did not start";
    }
}

struct ResourceDamage {
    const char* name;
    const char* file; // under the resource folder
    const char* bytes;
    const char* line;     // the start of the log line that reports it
    const char* fallback; // the line that says how the game goes on, or ""
};

void PrintTo(const ResourceDamage& damage, std::ostream* os) {
    *os << damage.name;
}

class DamagedResource : public BadInput, public testing::WithParamInterface<ResourceDamage> {};

TEST_P(DamagedResource, IsReportedAndTheGamePlaysOn) {
    const ResourceDamage& damage = GetParam();
    const fs::path assets = m_dir / "assets";
    fs::copy(std::getenv("MAKEOVER_ASSETS"), assets, fs::copy_options::recursive);
    writeFile(assets / damage.file, damage.bytes);

    const Outcome outcome = playToHome(kNow, assets.string());
    ASSERT_EQ(outcome.code, 0) << outcome.log;
    EXPECT_TRUE(outcome.says(damage.line)) << outcome.log;
    EXPECT_TRUE(outcome.says(damage.fallback)) << outcome.log;
    // Without a home layout the start button stands alone on black, which this check also accepts.
    expectHomeScreen();
    EXPECT_EQ(storedInt("TIME_DAY"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, DamagedResource,
    testing::Values(ResourceDamage{"CutConfigTable", "res/Config/commonData.json", "[{\"ID\": 1, ",
                                   "JSON: cannot parse (res/Config/commonData.json): ", ""},
                    ResourceDamage{"TableOfTheWrongShape", "res/Config/Role.json", "{\"ID\": 1}",
                                   "TABLE: RoleList left empty: the root is not an array", ""},
                    ResourceDamage{"RecordsOfTheWrongKind", "res/Config/Item.json", "[1, \"two\", []]",
                                   "TABLE: ItemList skips an element: not an object", ""},
                    ResourceDamage{"CutHomeLayout", "res/home.csb", "{\"nodeTree\": {",
                                   "LAYOUT: layout not loaded (home.csb): ",
                                   "HOME: home.csb not built: the start button stands alone"},
                    ResourceDamage{"LogoLayoutOfNoise", "res/logo.csb", "\x89PNG\r\n\x1a\n",
                                   "LAYOUT: layout not loaded (res/logo.csb): ",
                                   "LOGO: res/logo.csb not built: the home screen follows after 3 s"}),
    [](const testing::TestParamInfo<ResourceDamage>& info) { return std::string(info.param.name); });

struct BadArgument {
    const char* name;
    const char* option;
    const char* value;  // nullptr: the test's replay file
    const char* replay; // what that file holds; nullptr: there is none
    const char* line;   // a further line the program writes, or ""
};

void PrintTo(const BadArgument& argument, std::ostream* os) {
    *os << argument.name;
}

class BadArguments : public BadInput, public testing::WithParamInterface<BadArgument> {};

TEST_P(BadArguments, EndWithCodeTwoBeforeTheGameStarts) {
    const BadArgument& argument = GetParam();
    const std::string value = argument.value ? argument.value : (m_dir / "replay.json").string();
    if (argument.replay) {
        writeFile(value, argument.replay);
    }
    const Outcome outcome = play({"--frames", "10", "--data", m_data.string(), argument.option, value});
    EXPECT_EQ(outcome.code, 2) << outcome.log;
    EXPECT_TRUE(outcome.says(argument.line)) << outcome.log;
    EXPECT_TRUE(outcome.says("makeover: bad value for " + std::string(argument.option) + ": " + value)) << outcome.log;
    EXPECT_TRUE(outcome.says("usage: makeover")) << outcome.log;
    EXPECT_FALSE(fs::exists(m_data)) << "the saves are not touched";
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, BadArguments,
    testing::Values(BadArgument{"EmptySize", "--size", "0x0", nullptr, ""},
                    BadArgument{"NegativeFrames", "--frames", "-1", nullptr, ""},
                    BadArgument{"WordForTheTime", "--now", "garbage", nullptr, ""},
                    BadArgument{"UnknownLanguage", "--lang", "xx", nullptr, ""},
                    BadArgument{"UnknownStartScreen", "--start", "kitchen", nullptr, ""},
                    BadArgument{"MissingReplay", "--replay", nullptr, nullptr, "REPLAY: not found ("},
                    BadArgument{"CutReplay", "--replay", nullptr, "[{\"t\": 1, \"type\": \"down\"",
                                "REPLAY: not readable ("},
                    BadArgument{"ReplayOfTheWrongShape", "--replay", nullptr, "{\"t\": 1}", "REPLAY: not readable ("},
                    BadArgument{"ReplayCallingNoCallback", "--replay", nullptr,
                                "[{\"t\": 1, \"type\": \"host\", \"call\": \"payEveryone\"}]",
                                "REPLAY: host event calls no native callback ("},
                    BadArgument{"ScreenshotsOfNoFrame", "--screenshots", "/tmp", nullptr, "which frames to write"},
                    BadArgument{"ScreenshotsIntoAFile", "--screenshots", nullptr, "a file", "cannot be made"}),
    [](const testing::TestParamInfo<BadArgument>& info) { return std::string(info.param.name); });

// Help is asked for, not a mistake; an unknown option is named as such with or without a value after it.
TEST_F(BadInput, HelpAndUnknownOptions) {
    for (const char* help : {"--help", "-h"}) {
        const Outcome outcome = play({help});
        EXPECT_EQ(outcome.code, 0) << help;
        EXPECT_TRUE(outcome.says("usage: makeover")) << outcome.log;
    }
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--bogus", "3"}}) {
        const Outcome outcome = play(arguments);
        EXPECT_EQ(outcome.code, 2) << arguments.size();
        EXPECT_TRUE(outcome.says("makeover: unknown option --bogus")) << outcome.log;
    }
}

// Without any display a window cannot be shown: the program says so and ends instead of playing unseen.
TEST_F(BadInput, NoDisplayEndsWithCodeOne) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            entry.rfind("SDL_VIDEODRIVER=", 0) != 0) {
            variables.push_back(entry);
        }
    }
    std::vector<char*> environment;
    for (std::string& variable : variables) {
        environment.push_back(variable.data());
    }
    environment.push_back(nullptr);
    const Outcome outcome =
        finish(start({"--frames", "5", "--data", m_data.string(), "--assets", std::getenv("MAKEOVER_ASSETS")}, 0,
                     environment.data()),
               0);
    EXPECT_EQ(outcome.code, 1) << outcome.log;
    EXPECT_TRUE(outcome.says("RUNNER: no display to show the window on: play with --headless")) << outcome.log;
}

// Three copies of the game over one data folder all save: each waits for the others' locks.
TEST_F(BadInput, ThreeProgramsShareOneDataFolder) {
    std::vector<pid_t> children;
    for (int number = 0; number < 3; ++number) {
        children.push_back(start({"--headless", "--frames", kHomeFrame, "--now", std::to_string(kNow), "--data",
                                  m_data.string(), "--assets", std::getenv("MAKEOVER_ASSETS")},
                                 number));
    }
    for (int number = 0; number < 3; ++number) {
        const Outcome outcome = finish(children[number], number);
        EXPECT_EQ(outcome.code, 0) << outcome.log;
        EXPECT_FALSE(outcome.says("SETTINGS:")) << outcome.log;
    }
    EXPECT_EQ(storedInt("TIME_DAY"), 1);
    EXPECT_EQ(storedInt("Daoju_fan"), 1);
}

} // namespace
