#include "App/SceneManager.h"
#include "e2e/GamePlay.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kReplay = std::string(MAKEOVER_E2E_REPLAYS) + "/spa-pages";

// The replay's one line of extra program arguments, as words.
std::vector<std::string> replayArguments() {
    std::ifstream in(kReplay + ".args");
    std::string line;
    std::getline(in, line);
    std::istringstream words(line);
    std::vector<std::string> arguments;
    for (std::string word; words >> word;) {
        arguments.push_back(word);
    }
    return arguments;
}

std::string argument(const std::vector<std::string>& arguments, const std::string& option) {
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == option) {
            return arguments[i + 1];
        }
    }
    return {};
}

std::string shotPath(const std::string& folder, long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05ld.png", frame);
    return folder + name;
}

// A box of the 640 x 960 frame in design points (y up), read as its pixels.
struct Box {
    int left, bottom, right, top;
};
constexpr Box kCustomer{200, 420, 480, 840}; // her hair and face
constexpr Box kToolBar{130, 40, 510, 170};   // the tools of the page, between the arrows
constexpr Box kCheek{150, 470, 250, 560};    // where the cotton pad is held
constexpr Box kPad{270, 50, 370, 160};       // the cotton pad at home

std::vector<engine::Color4B> pixels(const engine::Image& image, const Box& box) {
    std::vector<engine::Color4B> out;
    for (int y = box.bottom; y < box.top; y += 2) {
        for (int x = box.left; x < box.right; x += 2) {
            out.push_back(image.getPixel(x, image.getHeight() - 1 - y));
        }
    }
    return out;
}

bool same(const std::vector<engine::Color4B>& a, const std::vector<engine::Color4B>& b) {
    return a == b;
}

size_t colours(const std::vector<engine::Color4B>& box) {
    std::set<uint32_t> seen;
    for (const engine::Color4B& c : box) {
        seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    }
    return seen.size();
}

} // namespace

// The spa as a tester opens it: five swipes over the tool bar reach page 5 (on the way her hair starts to
// drip and is combed), the room bar's arrow the last page and then the completion screen, and the cotton pad is dragged
// onto her cheek, held there and let go to fly home.
TEST(SpaPages, SwipesAndArrowsTurnEveryPageAndAToolGoesToTheCustomerAndBack) {
    const std::vector<std::string> arguments = replayArguments();
    ASSERT_GE(arguments.size(), 2u);
    ASSERT_EQ(arguments[0], "--start");
    ASSERT_EQ(arguments[1], "spa");
    const std::string data =
        e2e::prepareGame(std::stol(argument(arguments, "--now")), std::stoul(argument(arguments, "--seed")));
    ASSERT_FALSE(data.empty());

    const std::string shots = std::string(MAKEOVER_E2E_SHOTS) + "/SpaPages";
    std::filesystem::remove_all(shots);
    engine::RunOptions options;
    options.headless = true;
    options.frames = std::stol(argument(arguments, "--frames"));
    options.replayPath = kReplay + ".json";
    options.screenshotDir = shots;
    // pages 0 to 7, the pad on her cheek, the pad home again
    const std::vector<long> pages = {50, 96, 144, 192, 240, 288, 336, 384};
    const long done = 404; // the completion screen, just before it is closed
    const long held = 480;
    const long home = 588;
    options.shots = pages;
    options.shots.push_back(done);
    options.shots.push_back(held);
    options.shots.push_back(home);

    GameApplication game;
    game.setStartRoom(ROOM_SPA);
    ASSERT_EQ(e2e::playGame(options, game), 0);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_GAME);

    std::vector<engine::Image> page;
    for (long frame : pages) {
        page.push_back(engine::Image::load(shotPath(shots, frame)));
        ASSERT_EQ(page.back().getWidth(), 640) << frame;
    }
    for (size_t i = 0; i < page.size(); ++i) {
        // A drawn customer and a drawn tool bar, not a black or flat screen.
        EXPECT_GT(colours(pixels(page[i], kCustomer)), 40u) << "page " << i;
        EXPECT_GT(colours(pixels(page[i], kToolBar)), 20u) << "page " << i;
        // Her wet hair drips from page 2 on, and page 3 combs it: there she changes.
        if (i > 0 && i != 2 && i != 3) {
            EXPECT_TRUE(same(pixels(page[i], kCustomer), pixels(page[i - 1], kCustomer))) << "she stays, page " << i;
        }
        if (i > 0) {
            EXPECT_FALSE(same(pixels(page[i], kToolBar), pixels(page[i - 1], kToolBar))) << "new tools, page " << i;
        }
    }
    const engine::Image completion = engine::Image::load(shotPath(shots, done));
    ASSERT_EQ(completion.getWidth(), 640);
    EXPECT_FALSE(same(pixels(completion, kCustomer), pixels(page.back(), kCustomer)))
        << "the last page's arrow opens the completion screen over her";
    const engine::Image during = engine::Image::load(shotPath(shots, held));
    const engine::Image after = engine::Image::load(shotPath(shots, home));
    ASSERT_EQ(during.getWidth(), 640);
    ASSERT_EQ(after.getWidth(), 640);
    EXPECT_FALSE(same(pixels(during, kCheek), pixels(page.back(), kCheek))) << "the pad is on her cheek";
    EXPECT_FALSE(same(pixels(during, kPad), pixels(page.back(), kPad))) << "and gone from the bar";
    EXPECT_TRUE(same(pixels(after, kPad), pixels(page.back(), kPad))) << "until it flies home";
}
