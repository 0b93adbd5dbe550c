/*
 * Plays the shop headlessly and checks its state from inside the run. Each test prepares a data
 * folder, puts one-shot probes on the stage's scheduler, then calls playGame, which returns only
 * when its frames are used up. The probes copy what they see into locals of the test, and the
 * expectations read those copies afterwards, when the moments themselves have passed.
 */
#include "App/SceneManager.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "e2e/GamePlay.h"

#include "engine/core/Scheduler.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// What the shop shows at one moment of the replay.
struct ShopSeen {
    bool open = false;
    bool clock = false;
    std::string time;
    std::string count;
    bool overlay = false;
};

// Leaves the other fields at their defaults when the shop is closed. The overlay counts only when
// it hangs directly on the shop form, so one opened elsewhere reads as false.
void look(ShopSeen& seen) {
    Form* shop = UIManager::instance()->findForm(WND_STORE);
    seen.open = shop != nullptr;
    if (shop == nullptr) {
        return;
    }
    seen.clock = engine::ui::findNode(shop, "Image_time")->isVisible();
    seen.time = engine::ui::findNode<engine::ui::Text>(shop, "Text_time")->getString();
    seen.count = engine::ui::findNode<engine::ui::Text>(shop, "Text_pay")->getString();
    Form* overlay = UIManager::instance()->findForm(WND_BUYSUCCESS);
    seen.overlay = overlay != nullptr && overlay->getParent() == shop;
}

} // namespace

// tests/e2e/replays/shop.json as its .args line plays it: the hub for testers with videos ready, the sign-in
// closed, the role choice, the room bar's gold button opens the shop, its free video is tapped; the video ends
// 2 s later.
TEST(ShopReplay, AFreeVideoPaysWithTheOverlayAndStartsTheTwoMinuteClock) {
    const std::string data = e2e::prepareGame(1798027200, 4);
    ASSERT_FALSE(data.empty());
    engine::Scheduler& scheduler = engine::Stage::instance().getScheduler();
    // Only its address matters: it identifies the owner of the scheduled calls.
    const int target = 0;
    ShopSeen opened;
    ShopSeen tapped;
    ShopSeen paid;
    ShopSeen later;
    // Times are seconds of game time, at 60 frames each: the last probe, at 17.7 s, falls near
    // frame 1062, inside the 1110 frames played below. A shorter run would leave its ShopSeen at
    // the defaults.
    scheduler.scheduleOnce([&](float) { look(opened); }, &target, 10.2f, "opened");
    scheduler.scheduleOnce([&](float) { look(tapped); }, &target, 11.0f, "tapped");
    scheduler.scheduleOnce([&](float) { look(paid); }, &target, 13.5f, "paid");
    scheduler.scheduleOnce([&](float) { look(later); }, &target, 17.7f, "later");

    host::DesktopHost::Options hostOptions;
    hostOptions.ads = true;
    GameApplication game;
    game.setStartScreen(GameApplication::StartScreen::Hub);
    ASSERT_EQ(
        e2e::playGame(e2e::headlessRun(1110, std::string(MAKEOVER_E2E_REPLAYS) + "/shop.json"), game, hostOptions), 0);

    EXPECT_TRUE(opened.open);
    EXPECT_FALSE(opened.clock);
    EXPECT_EQ(opened.count, "10");
    EXPECT_TRUE(tapped.clock);
    EXPECT_EQ(tapped.time, "02:00");
    EXPECT_FALSE(tapped.overlay);
    EXPECT_TRUE(paid.overlay);
    EXPECT_EQ(paid.count, "9");
    EXPECT_TRUE(later.clock);
    // Comparing as text works because minutes and seconds are zero-padded to a fixed width. The
    // probe runs 6.7 s after the one that read "02:00", so a value near "01:53" fits between both
    // bounds.
    EXPECT_LT(later.time, "01:55"); // counting down
    EXPECT_GT(later.time, "01:45");
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // The fallback of -1 makes a key that was never stored fail the check.
    EXPECT_EQ(store.getInt("shop_jili_count", -1), 9);
    EXPECT_EQ(store.getInt("TotalGoldSum", -1), 360);
    std::filesystem::remove_all(data);
}

// The testers' way in: the shop over the hub, with no role choice before it.
TEST(ShopReplay, TheTestersStartOpensTheShopOverTheHub) {
    const std::string data = e2e::prepareGame(1798027200, 4);
    ASSERT_FALSE(data.empty());
    engine::Scheduler& scheduler = engine::Stage::instance().getScheduler();
    const int target = 0;
    bool overHub = false;
    // Both flags start at the failing value, so a probe that never runs cannot pass the test.
    bool roleChoice = true;
    scheduler.scheduleOnce(
        [&](float) {
            Form* shop = UIManager::instance()->findForm(WND_STORE);
            // Over the hub means sharing a parent with the hub's form. The null test comes first
            // because the last operand dereferences the shop.
            overHub = shop != nullptr && SceneManager::instance()->getCurrentSceneId() == SCENE_SELECT &&
                      shop->getParent() == UIManager::instance()->findForm(WND_SELECT)->getParent();
            roleChoice = UIManager::instance()->findForm(WND_CHOOSECOLOR) != nullptr;
        },
        &target, 1.0f, "look");
    GameApplication game;
    game.setStartScreen(GameApplication::StartScreen::Shop);
    ASSERT_EQ(e2e::playGame(e2e::headlessRun(90), game), 0);

    EXPECT_TRUE(overHub);
    EXPECT_FALSE(roleChoice);
    std::filesystem::remove_all(data);
}
