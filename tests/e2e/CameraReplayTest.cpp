#include "App/SceneManager.h"
#include "e2e/GamePlay.h"

#include "engine/core/SettingsStore.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kReplay = std::string(MAKEOVER_E2E_REPLAYS) + "/camera";

std::string argument(const std::string& option) {
    std::ifstream in(kReplay + ".args");
    std::vector<std::string> words{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == option) {
            return words[i + 1];
        }
    }
    return {};
}

std::string shotPath(const std::string& folder, long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05ld.png", frame);
    return folder + name;
}

// A box of the 640 x 960 frame in design points, y up.
struct Box {
    int left, bottom, right, top;
};
constexpr Box kPage{64, 154, 556, 906};      // the cover page, left of the close button
constexpr Box kMasthead{110, 770, 530, 890}; // the magazine's name
constexpr Box kPhoto{90, 300, 550, 700};     // the photo in its frame, between the cover lines and the band

std::vector<engine::Color4B> pixels(const engine::Image& image, const Box& box) {
    std::vector<engine::Color4B> out;
    for (int y = box.bottom; y < box.top; y += 3) {
        for (int x = box.left; x < box.right; x += 3) {
            out.push_back(image.getPixel(x, image.getHeight() - 1 - y));
        }
    }
    return out;
}

size_t colours(const std::vector<engine::Color4B>& box) {
    std::set<uint32_t> seen;
    for (const engine::Color4B& c : box) {
        seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    }
    return seen.size();
}

} // namespace

// The camera room as a tester opens it: a backdrop chosen, the viewfinder opened, the focus scale pulled to
// zoom in, the shot, and the cover sent by e-mail with a grown-up's answer at the gate; the reward overlay is
// tapped away.
TEST(CameraReplay, ABackdropAZoomAShotAndTheCoverSentByMail) {
    const std::string data = e2e::prepareGame(std::stol(argument("--now")), std::stoul(argument("--seed")));
    ASSERT_FALSE(data.empty());
    const std::string shots = std::string(MAKEOVER_E2E_SHOTS) + "/CameraReplay";
    std::filesystem::remove_all(shots);
    engine::RunOptions options;
    options.headless = true;
    options.frames = std::stol(argument("--frames"));
    options.replayPath = kReplay + ".json";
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
    // The file is the cover as shown, wherever the page is opaque (its shadow blends with the room).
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
    EXPECT_EQ(same, opaque);
    EXPECT_GT(colours(pixels(screen, kMasthead)), 20u) << "a drawn masthead";
    EXPECT_GT(colours(pixels(screen, kPhoto)), 40u) << "a drawn photo";
    EXPECT_NE(pixels(screen, kPhoto), pixels(viewfinder, kPhoto)) << "the cover over the room";
}
