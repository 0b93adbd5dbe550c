#include "App/SceneManager.h"
#include "e2e/GamePlay.h"
#include "e2e/ReplayShots.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const e2e::Replay kReplay("spa-tools");

using e2e::Box;
using e2e::pixels;

// The frames of the replay where each step has been played, and the boxes where it shows.
const std::map<std::string, long> kFrames = {
    {"start", 50},      {"foamed", 391},   {"rinsed", 712}, {"dripping", 868}, {"dried", 1175},  {"combed", 1320},
    {"squeezed", 1647}, {"cleared", 1860}, {"bare", 1938},  {"patched", 2122}, {"peeled", 2179}, {"painted", 2647},
};
constexpr Box kFoam{250, 770, 330, 830};       // a foam place on her hair
constexpr Box kStrands{265, 830, 305, 870};    // the wet strands on top of her head
constexpr Box kDrip{108, 460, 132, 500};       // a drip by her left ear
constexpr Box kLongHair{88, 200, 128, 260};    // where the combed hair falls
constexpr Box kPimple{356, 580, 376, 600};     // the pimple on her forehead
constexpr Box kLeftPatch{232, 371, 272, 411};  // under her left eye
constexpr Box kRightPatch{408, 371, 448, 411}; // under her right eye
constexpr Box kCheek{150, 440, 190, 480};      // her left cheek, by the ear

} // namespace

// The spa played with real drags: the shampoo foams her hair and the shower head rinses it off, which sets
// her hair dripping; the dryer dries each drip and the comb combs the hair long; the tweezers squeeze the
// pimples and the cotton swab clears them; two heart patches are laid under her eyes and one is peeled off
// with a tap; the face mask is painted over her whole face.
TEST(SpaTools, EveryToolDoesItsJobOnTheCustomer) {
    ASSERT_EQ(kReplay.argument("--start"), "spa");
    const std::string data = kReplay.prepare();
    ASSERT_FALSE(data.empty());

    const std::string shots = e2e::shotsFolder("SpaTools");
    engine::RunOptions options = kReplay.run();
    options.screenshotDir = shots;
    for (const auto& [step, frame] : kFrames) {
        options.shots.push_back(frame);
    }
    GameApplication game;
    game.setStartRoom(ROOM_SPA);
    ASSERT_EQ(e2e::playGame(options, game), 0);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_GAME);

    std::map<std::string, engine::Image> at;
    for (const auto& [step, frame] : kFrames) {
        at.emplace(step, engine::Image::load(e2e::shotPath(shots, frame)));
        ASSERT_EQ(at.at(step).getWidth(), 640) << step;
    }
    const auto box = [&](const char* step, const Box& where) { return pixels(at.at(step), where); };

    EXPECT_NE(box("foamed", kFoam), box("start", kFoam)) << "foam on her hair";
    EXPECT_EQ(box("rinsed", kFoam), box("start", kFoam)) << "rinsed off";
    EXPECT_NE(box("dripping", kDrip), box("start", kDrip)) << "the wet hair drips";
    EXPECT_NE(box("dried", kStrands), box("rinsed", kStrands)) << "dried, the wet strands are gone";
    EXPECT_NE(box("combed", kLongHair), box("dried", kLongHair)) << "combed long";
    EXPECT_NE(box("squeezed", kPimple), box("combed", kPimple)) << "squeezed";
    EXPECT_NE(box("cleared", kPimple), box("squeezed", kPimple)) << "cleared";
    EXPECT_NE(box("patched", kLeftPatch), box("bare", kLeftPatch)) << "a patch laid under the left eye";
    EXPECT_NE(box("patched", kRightPatch), box("bare", kRightPatch)) << "and under the right one";
    EXPECT_NE(box("peeled", kLeftPatch), box("bare", kLeftPatch)) << "the left one stays";
    EXPECT_EQ(box("peeled", kRightPatch), box("bare", kRightPatch)) << "the right one tapped off";

    // The mask paints her face green.
    const auto greenShare = [&](const char* step) {
        return e2e::share(box(step, kCheek), [](const engine::Color4B& c) { return c.g > c.r + 40; });
    };
    EXPECT_LT(greenShare("peeled"), 0.1f);
    EXPECT_GT(greenShare("painted"), 0.9f);
}
