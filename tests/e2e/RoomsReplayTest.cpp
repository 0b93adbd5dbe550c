#include "App/SceneManager.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "e2e/GamePlay.h"
#include "e2e/ReplayShots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

using e2e::Box;

// Plays the replay `name` in its room with screenshots of `shots`; returns the screenshot folder.
std::string play(const std::string& name, EGameRoom room, const std::vector<long>& shots) {
    const e2e::Replay replay(name);
    EXPECT_FALSE(replay.prepare().empty());
    const std::string folder = e2e::shotsFolder(name);
    engine::RunOptions options = replay.run();
    options.screenshotDir = folder;
    options.shots = shots;
    GameApplication game;
    game.setStartRoom(room);
    EXPECT_EQ(e2e::playGame(options, game), 0);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_GAME);
    return folder;
}

engine::Image shot(const std::string& folder, long frame) {
    engine::Image image = engine::Image::load(e2e::shotPath(folder, frame));
    EXPECT_EQ(image.getWidth(), 640) << frame;
    return image;
}

bool red(const engine::Color4B& c) {
    return c.r > 170 && c.g < 90 && c.b < 100;
}
bool pink(const engine::Color4B& c) {
    return c.r > 200 && c.b > 140 && c.g + 30 < c.r;
}
bool blue(const engine::Color4B& c) {
    return c.b > c.r + 40;
}

} // namespace

// The make-up room as a tester opens it: a pink hair style from the first page, then four swipes to the
// lipstick, scrubbed over her lips until the lips are done.
TEST(RoomsReplay, MakeupAHairStyleAndLipstickUntilTheLipsAreDone) {
    constexpr long kStart = 80;
    constexpr long kHair = 200;
    constexpr long kMadeUp = 820;
    const std::string folder = play("makeup", ROOM_MAKEUP, {kStart, kHair, kMadeUp});
    EXPECT_EQ(EntityMgr::instance()->createPlayer()->getItemUse(28), ITEM_USE_DONE) << "the lipstick is done";

    constexpr Box kLips{296, 346, 386, 384};
    constexpr Box kHairTop{230, 720, 420, 810};
    const engine::Image start = shot(folder, kStart);
    const engine::Image hair = shot(folder, kHair);
    const engine::Image madeUp = shot(folder, kMadeUp);
    EXPECT_LT(e2e::share(e2e::pixels(start, kLips), red), 0.1f) << "her own pink lips";
    EXPECT_GT(e2e::share(e2e::pixels(madeUp, kLips), red), 0.5f) << "painted red";
    EXPECT_LT(e2e::share(e2e::pixels(start, kHairTop), pink), 0.1f) << "brown hair to start";
    EXPECT_GT(e2e::share(e2e::pixels(hair, kHairTop), pink), 0.5f) << "the pink hair style";
    EXPECT_GT(e2e::share(e2e::pixels(madeUp, kHairTop), pink), 0.5f) << "kept on the other pages";
}

// The dress-up room as a tester opens it: the dress tool tapped into the middle of the carousel, the pink
// party dress chosen, which takes the place of her top and skirt, and a swipe on to the next tool.
TEST(RoomsReplay, DressADressTakesThePlaceOfTopAndSkirt) {
    constexpr long kStart = 80;
    constexpr long kDressed = 200;
    constexpr long kTurned = 260;
    const std::string folder = play("dress", ROOM_DRESS, {kStart, kDressed, kTurned});
    EXPECT_EQ(EntityMgr::instance()->createPlayer()->getItemUse(42), ITEM_USE_DONE) << "the dress tool is done";

    constexpr Box kSkirt{290, 556, 350, 584};
    constexpr Box kCarousel{0, 40, 640, 170};
    const engine::Image start = shot(folder, kStart);
    const engine::Image dressed = shot(folder, kDressed);
    const engine::Image turned = shot(folder, kTurned);
    EXPECT_GT(e2e::share(e2e::pixels(start, kSkirt), blue), 0.5f) << "her blue skirt";
    EXPECT_LT(e2e::share(e2e::pixels(dressed, kSkirt), blue), 0.05f) << "the skirt is gone";
    EXPECT_GT(e2e::share(e2e::pixels(dressed, kSkirt), pink), 0.5f) << "under the pink dress";
    EXPECT_GT(e2e::colours(e2e::pixels(dressed, kCarousel)), 40u) << "a drawn carousel";
    EXPECT_NE(e2e::pixels(turned, kCarousel), e2e::pixels(dressed, kCarousel)) << "the carousel turned";
}
