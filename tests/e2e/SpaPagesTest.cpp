#include "App/SceneManager.h"
#include "e2e/GamePlay.h"
#include "e2e/ReplayShots.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const e2e::Replay kReplay("spa-pages");

using e2e::Box;
using e2e::colours;
using e2e::pixels;
using e2e::shotPath;

constexpr Box kCustomer{200, 420, 480, 840}; // her hair and face
constexpr Box kToolBar{130, 40, 510, 170};   // the tools of the page, between the arrows
constexpr Box kCheek{150, 470, 250, 560};    // where the cotton pad is held
constexpr Box kPad{270, 50, 370, 160};       // the cotton pad at home

bool same(const std::vector<engine::Color4B>& a, const std::vector<engine::Color4B>& b) {
    return a == b;
}

} // namespace

// The spa as a tester opens it: five swipes over the tool bar reach page 5 (on the way her hair starts to
// drip and is combed), the room bar's arrow the last page and then the completion screen, and the cotton pad is dragged
// onto her cheek, held there and let go to fly home.
TEST(SpaPages, SwipesAndArrowsTurnEveryPageAndAToolGoesToTheCustomerAndBack) {
    ASSERT_EQ(kReplay.argument("--start"), "spa");
    const std::string data = kReplay.prepare();
    ASSERT_FALSE(data.empty());

    const std::string shots = e2e::shotsFolder("SpaPages");
    engine::RunOptions options = kReplay.run();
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
