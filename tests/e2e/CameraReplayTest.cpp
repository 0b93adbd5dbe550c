#include "App/SceneManager.h"
#include "e2e/GamePlay.h"
#include "e2e/ReplayShots.h"

#include "engine/core/SettingsStore.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using e2e::Box;
using e2e::colours;
using e2e::pixels;
using e2e::shotPath;

// The cover's parts in the 640 x 960 frame.
constexpr Box kPage{64, 154, 556, 906};      // the cover page, left of the close button
constexpr Box kMasthead{110, 770, 530, 890}; // the magazine's name
constexpr Box kPhoto{90, 300, 550, 700};     // the photo in its frame, between the cover lines and the band

// The saved file is the cover as shown, wherever the page is opaque (its shadow blends with the room).
void expectCoverAsShown(const engine::Image& file, const engine::Image& screen) {
    const std::vector<engine::Color4B> page = pixels(file, kPage);
    const std::vector<engine::Color4B> shown = pixels(screen, kPage);
    size_t opaque = 0;
    size_t same = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        if (page[i].a == 255) {
            ++opaque;
            same += page[i].r == shown[i].r && page[i].g == shown[i].g && page[i].b == shown[i].b ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, page.size() * 9 / 10);
    EXPECT_GE(same * 1000, opaque * 999) << same << " of " << opaque; // an edge pixel may blend apart
}

} // namespace

// The camera room as a tester opens it: a backdrop chosen, the viewfinder opened, the focus scale pulled to
// zoom in, the shot, and the cover sent by e-mail with a grown-up's answer at the gate; the reward overlay is
// tapped away.
TEST(CameraReplay, ABackdropAZoomAShotAndTheCoverSentByMail) {
    const e2e::Replay replay("camera");
    const std::string data = replay.prepare();
    ASSERT_FALSE(data.empty());
    const std::string shots = e2e::shotsFolder("CameraReplay");
    engine::RunOptions options = replay.run();
    options.screenshotDir = shots;
    const long zoomed = 280; // the viewfinder, zoomed in
    const long cover = 720;  // the cover, after the e-mail and its rewards
    options.shots = {zoomed, cover};
    host::DesktopHost::Options host;
    host.parentGate = host::ParentalGate::Mode::Pass;

    GameApplication game;
    game.setStartRoom(ROOM_CAMERA);
    ASSERT_EQ(e2e::playGame(options, game, host), 0);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_GAME);

    engine::SettingsStore& store = engine::SettingsStore::instance();
    EXPECT_TRUE(store.getBool("LUCKY_EMAIL", false));
    EXPECT_EQ(store.getInt("strPhotoReward", 0), 1);
    EXPECT_EQ(store.getInt("TotalGoldSum", 0), 500) << "300 to start, 100 for the e-mail, 100 for the photo";

    const std::string saved = data + "/gallery/photo-1.png";
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(std::filesystem::exists(data + "/gallery/photo-2.png")) << "one picture";
    std::ifstream mail(data + "/mail/mail-1.txt");
    const std::string text{std::istreambuf_iterator<char>(mail), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("Attachment: " + saved), std::string::npos);

    const engine::Image file = engine::Image::load(saved);
    const engine::Image screen = engine::Image::load(shotPath(shots, cover));
    const engine::Image viewfinder = engine::Image::load(shotPath(shots, zoomed));
    ASSERT_EQ(file.getWidth(), 640);
    ASSERT_EQ(file.getHeight(), 960);
    ASSERT_EQ(screen.getWidth(), 640);
    ASSERT_EQ(viewfinder.getWidth(), 640);
    expectCoverAsShown(file, screen);
    EXPECT_GT(colours(pixels(screen, kMasthead)), 20u) << "a drawn masthead";
    EXPECT_GT(colours(pixels(screen, kPhoto)), 40u) << "a drawn photo";
    EXPECT_NE(pixels(screen, kPhoto), pixels(viewfinder, kPhoto)) << "the cover over the room";
}

// The way through the three rooms: a face area painted until its tool is done, a hair style, a colour bought
// with gold; a dress chosen in the carousel (it hides top and skirt); the camera room as above. Each room's
// results are collected on the way.
TEST(CameraReplay, FromTheMakeUpRoomToTheMagazineCover) {
    const e2e::Replay replay("makeup-to-magazine");
    const std::string data = replay.prepare();
    ASSERT_FALSE(data.empty());
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setBool("JumpLanguageType", true);
    store.setInt("TotalGoldSum", 400);
    store.setInt("role_id", 0);
    store.setBool("MakeupLock", true);
    store.setInt("TIME_DAY", 1);
    store.setInt("TIME_JILU", std::stoi(replay.argument("--now")));
    store.flush();

    const std::string shots = e2e::shotsFolder("FromTheMakeUpRoomToTheMagazineCover");
    engine::RunOptions options = replay.run();
    options.screenshotDir = shots;
    const long bought = 500;   // the colour bought, the face not painted yet
    const long madeUp = 1110;  // the face painted
    const long arrived = 1750; // the dress-up room, in her top and skirt
    const long dressed = 2400; // in the dress
    const long cover = 3300;
    options.shots = {bought, madeUp, arrived, dressed, cover};
    host::DesktopHost::Options host;
    host.parentGate = host::ParentalGate::Mode::Pass;

    GameApplication game;
    game.setStartRoom(ROOM_MAKEUP);
    ASSERT_EQ(e2e::playGame(options, game, host), 0);
    EXPECT_EQ(store.getInt("TotalGoldSum", 0), 325) << "400 - 300 + 15 + 10 + 100 + 100";
    EXPECT_TRUE(store.getBool("DressLock", false));
    EXPECT_TRUE(store.getBool("CameraLock", false));
    EXPECT_TRUE(store.getBool("SubmenuItem23", false)) << "the colour bought";

    std::vector<engine::Image> frame;
    for (long n : options.shots) {
        frame.push_back(engine::Image::load(shotPath(shots, n)));
        ASSERT_EQ(frame.back().getWidth(), 640) << n;
    }
    constexpr Box kFace{150, 380, 500, 680};
    constexpr Box kCustomer{250, 430, 390, 850};
    EXPECT_NE(pixels(frame[0], kFace), pixels(frame[1], kFace)) << "the face painted";
    EXPECT_GT(colours(pixels(frame[1], kFace)), 40u);
    EXPECT_NE(pixels(frame[2], kCustomer), pixels(frame[3], kCustomer)) << "the dress on";
    EXPECT_GT(colours(pixels(frame[3], kCustomer)), 40u);

    const std::string saved = data + "/gallery/photo-1.png";
    ASSERT_TRUE(std::filesystem::exists(saved));
    const engine::Image file = engine::Image::load(saved);
    ASSERT_EQ(file.getWidth(), 640);
    expectCoverAsShown(file, frame[4]);
    EXPECT_GT(colours(pixels(frame[4], kMasthead)), 20u);
    EXPECT_GT(colours(pixels(frame[4], kPhoto)), 40u);
}
