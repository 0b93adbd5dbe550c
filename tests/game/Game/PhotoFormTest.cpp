/*
 * Drives the photo form and its magazine cover variant by tapping their buttons, then checks the
 * picture file, the calls the host received and the rewards on record. Each test opens its form
 * with openPhoto over the game scene that SetUp enters, taps, and runs frames where an effect
 * comes later. The recording host answers getCaptureImgPath from its texts and logs calls in
 * order. Expected calls are built from m_path, so a test that changes the host's answer and then
 * checks calls by path must change m_path with it.
 */
#include "GUI/Game/PhotoForm.h"

#include "RoomsFixture.h"

#include "App/GameScene.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/MagazineForm.h"
#include "GUI/Game/PersonLayer.h"
#include "GUI/Reward/BuySuccessForm.h"
#include "host/HostBridge.h"
#include "support/LogCapture.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"

#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// A photo of the customer in the camera room, over a host that gives a path deep in a folder of the test:
// longer than any fixed buffer would hold.
class PhotoFormTest : public rooms::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        m_player->m_currRoom = ROOM_CAMERA;
        m_player->m_currRoleId = 0;
        // The rewards are paid once per record, so a record left by an earlier test would make the
        // first e-mail here pay nothing.
        clearKeys({"LUCKY_EMAIL", "strPhotoReward"});
        enterScene(SCENE_GAME);
        m_game = GameScene::current();
        ASSERT_NE(m_game, nullptr);
        // The folder of 150 letters is not created here, so the file can only appear if saving
        // makes the missing folder first.
        m_path = m_folder.path() + "/" + std::string(150, 'g') + "/photo-1.png";
        m_host.texts["getCaptureImgPath"] = m_path;
        host::HostBridge::instance().setHost(&m_host);
        // Baseline for expectPaid, which checks gold as a difference from this value.
        m_gold = m_player->m_gold;
    }
    void TearDown() override {
        // The host is a member of the fixture and is destroyed with it, so the bridge must let go
        // of the pointer first.
        host::HostBridge::instance().setHost(nullptr);
        m_player->m_currRoom = ROOM_SPA;
        RoomsTest::TearDown();
    }

    // Returns null when the factory's form is not a PhotoForm, and then nothing is added to the
    // scene. Both variants pass the same cast, so the tests can treat a cover as a photo form.
    PhotoForm* openPhoto(bool magazine = false) {
        UIFactory* factory = UIFactory::instance();
        Form* form = magazine ? factory->showMagazineForm(m_game->getBgForm(), m_game->getPersonLayer())
                              : factory->showPhotoForm(m_game->getBgForm(), m_game->getPersonLayer());
        auto* photo = dynamic_cast<PhotoForm*>(form);
        if (photo) {
            m_game->addChild(photo, 5);
            // The form has to reach its final size before a tap, since tapButton aims at where the
            // button is at that moment.
            support::runFrames(30); // popped in
        }
        return photo;
    }
    void tapButton(PhotoForm* form, const char* name) {
        // The zero vector in anchor-relative space is the node's anchor point, so the tap lands
        // there. The name must exist in the form.
        tap(findIn(form, name)->convertToWorldSpaceAR(engine::Vec2{}));
    }
    [[nodiscard]] long count(const std::string& call) const {
        // Compares whole recorded strings, arguments and quotes included, over all calls since the
        // list was last cleared.
        return std::count(m_host.calls.begin(), m_host.calls.end(), call);
    }
    [[nodiscard]] static std::string withPath(const char* name, const std::string& path) {
        // Rebuilds a call as the host records it: "sendEmail" with /a/p.png becomes
        // sendEmail("/a/p.png").
        return std::string(name) + "(\"" + path + "\")";
    }
    // Rewards on record: gold above the start, the e-mail reward and the photo reward.
    void expectPaid(int gold, bool email, bool photo) const {
        EXPECT_EQ(m_player->m_gold, m_gold + gold);
        // The stored total must agree with the one in memory. The default of -1 makes a missing
        // key fail even if the expected sum is 0.
        EXPECT_EQ(engine::SettingsStore::instance().getInt("TotalGoldSum", -1), m_gold + gold);
        EXPECT_EQ(m_player->readLuckyemail(), email);
        EXPECT_EQ(m_player->readphotoReward(), photo);
    }

    support::TempFolder m_folder;
    RecordingHost m_host;
    std::string m_path;
    GameScene* m_game = nullptr;
    int m_gold = 0;
};

TEST_F(PhotoFormTest, SavingWritesAPictureOfTheWindowWithTheCustomerInItAndThenSaysSo) {
    PhotoForm* photo = openPhoto();
    ASSERT_NE(photo, nullptr);
    tapButton(photo, "Button_photos");
    ASSERT_TRUE(std::filesystem::exists(m_path));
    EXPECT_EQ(photo->getSavedPath(), m_path);
    EXPECT_NE(find(WND_MESSAGEBOX), nullptr) << "\"saved\" once the file is there";
    EXPECT_EQ(count("showPopAD(\"save\")"), 1);

    const engine::Image saved = engine::Image::load(m_path);
    ASSERT_EQ(saved.getWidth(), 640);
    ASSERT_EQ(saved.getHeight(), 960);
    // Where the customer is opaque (above the logo's strip), the photo shows her exactly.
    engine::RefPtr<engine::RenderTexture> customer(m_game->getPersonLayer()->getPictureRender());
    ASSERT_NE(customer.get(), nullptr);
    const engine::Image alone = customer->newImage();
    int compared = 0;
    // Rows count from the top, so stopping at 760 leaves out the lowest 200, where the logo is
    // drawn. Steps of 7 give 109 rows of 92 points, 10028 at most.
    for (int y = 0; y < 760; y += 7) {
        for (int x = 0; x < 640; x += 7) {
            const engine::Color4B her = alone.getPixel(x, y);
            // A partly transparent pixel would be blended with the background in the photo, so
            // only full opacity allows an exact comparison.
            if (her.a == 255) {
                const engine::Color4B shown = saved.getPixel(x, y);
                EXPECT_EQ((std::array<int, 3>{shown.r, shown.g, shown.b}), (std::array<int, 3>{her.r, her.g, her.b}))
                    << x << "," << y;
                ++compared;
            }
        }
    }
    // Without this an empty customer picture would pass, because the loop would have compared
    // nothing.
    EXPECT_GT(compared, 100) << "she is in the picture";

    EXPECT_EQ(count(withPath("flushCameraEnviroment", m_path)), 0) << "the gallery hears a second later";
    // One frame more than a second at 60 frames a second, enough for the delayed call to be made.
    support::runFrames(61);
    EXPECT_EQ(count(withPath("flushCameraEnviroment", m_path)), 1);
    EXPECT_TRUE(photo->isSaved());
    EXPECT_EQ(count(withPath("sendEmail", m_path)), 0);
    expectPaid(0, false, false);
}

TEST_F(PhotoFormTest, AHostThatRefusesTheFileGetsNoMessageAndPaysNothing) {
    // An ordinary file stands where the second case's path needs a folder, so the picture cannot
    // be created below it. The temporary stream closes at the end of the statement, leaving the
    // file on disk.
    std::ofstream(m_folder.path() + "/not-a-folder") << "x";
    struct Case {
        const char* why;
        std::string path;
    };
    const Case cases[] = {{"no path", ""}, {"a path that cannot be written", m_folder.path() + "/not-a-folder/p.png"}};
    for (const Case& c : cases) {
        m_host.texts["getCaptureImgPath"] = c.path;
        // The host is shared by both cases, so its list is emptied to let the checks below speak
        // for this case alone.
        m_host.calls.clear();
        PhotoForm* photo = openPhoto();
        ASSERT_NE(photo, nullptr) << c.why;
        // Capture starts after the form has opened, so the expected line must come from the taps.
        support::LogCapture log;
        tapButton(photo, "Button_photos");
        tapButton(photo, "Button_email");
        // Longer than the one-second delay, so a call that was merely late would still be caught.
        support::runFrames(90);
        EXPECT_TRUE(log.contains("PHOTO: ")) << c.why;
        EXPECT_EQ(find(WND_MESSAGEBOX), nullptr) << c.why;
        EXPECT_TRUE(photo->getSavedPath().empty()) << c.why;
        EXPECT_FALSE(photo->isEmailWaiting()) << c.why;
        EXPECT_EQ(count("showPopAD(\"save\")"), 0) << c.why;
        // Searches by name alone, so a call with any path, even an empty one, fails the case.
        for (const std::string& call : m_host.calls) {
            EXPECT_EQ(call.find("sendEmail"), std::string::npos) << c.why;
            EXPECT_EQ(call.find("flushCameraEnviroment"), std::string::npos) << c.why;
        }
        expectPaid(0, false, false);
        photo->removeFromParent();
    }
}

TEST_F(PhotoFormTest, TheFirstEMailPaysBothRewardsOnlyOnceTheHostHasTheFile) {
    PhotoForm* photo = openPhoto();
    ASSERT_NE(photo, nullptr);
    tapButton(photo, "Button_email");
    EXPECT_FALSE(findIn(photo, "Image_1")->isVisible());
    EXPECT_TRUE(std::filesystem::exists(m_path));
    EXPECT_EQ(find(WND_MESSAGEBOX), nullptr) << "an e-mail says nothing about the gallery";
    expectPaid(0, false, false);
    support::runFrames(61);
    const auto flush = std::find(m_host.calls.begin(), m_host.calls.end(), withPath("flushCameraEnviroment", m_path));
    const auto mail = std::find(m_host.calls.begin(), m_host.calls.end(), withPath("sendEmail", m_path));
    // Both calls must be found before their order is compared: a missing mail would be the end
    // iterator, which lies after any flush and would pass.
    ASSERT_NE(flush, m_host.calls.end()) << "the whole path";
    ASSERT_NE(mail, m_host.calls.end()) << "the whole path";
    EXPECT_LT(flush, mail);
    expectPaid(PhotoForm::kEmailReward + PhotoForm::kPhotoReward, true, true);
    BuySuccessForm* overlay = nullptr;
    for (engine::Node* child : photo->getChildren()) {
        // Keeps the first overlay found; later children are no longer cast.
        overlay = overlay ? overlay : dynamic_cast<BuySuccessForm*>(child);
    }
    ASSERT_NE(overlay, nullptr) << "the e-mail reward's overlay";
    EXPECT_EQ(overlay->getNumber(), PhotoForm::kEmailReward);
    ASSERT_NE(find(WND_CONGRATULATION), nullptr) << "the photo reward's card";
    EXPECT_EQ(find(WND_CONGRATULATION)->getLocalZOrder(), 30);
    find(WND_CONGRATULATION)->removeFromParent();

    // Another photo, another e-mail: sent, but paid no more.
    photo->removeFromParent();
    m_path = m_folder.path() + "/photo-2.png";
    // A new path tells the second e-mail's call from the first, as the call list is not cleared.
    // Opening the cover this time also shows that both variants share the same reward records.
    m_host.texts["getCaptureImgPath"] = m_path;
    PhotoForm* second = openPhoto(true);
    ASSERT_NE(second, nullptr);
    tapButton(second, "Button_email");
    support::runFrames(61);
    EXPECT_EQ(count(withPath("sendEmail", m_path)), 1);
    expectPaid(PhotoForm::kEmailReward + PhotoForm::kPhotoReward, true, true);
}

TEST_F(PhotoFormTest, AGallerySaveAlonePaysNothingAndALaterEMailSendsTheSameFile) {
    PhotoForm* photo = openPhoto();
    ASSERT_NE(photo, nullptr);
    tapButton(photo, "Button_photos");
    // The second tap must not ask the host for another path; the count below stays at 1.
    tapButton(photo, "Button_photos");
    support::runFrames(61);
    EXPECT_EQ(count("getCaptureImgPath()"), 1) << "one file for the form";
    expectPaid(0, false, false);
    ASSERT_NE(find(WND_MESSAGEBOX), nullptr);
    find(WND_MESSAGEBOX)->removeFromParent(); // read and closed
    tapButton(photo, "Button_email");
    EXPECT_EQ(count("getCaptureImgPath()"), 1);
    EXPECT_EQ(count(withPath("sendEmail", m_path)), 1) << "at once: the file is in the gallery already";
    expectPaid(PhotoForm::kEmailReward + PhotoForm::kPhotoReward, true, true);
}

TEST_F(PhotoFormTest, TheCoverIsSavedAsTheWholeMagazinePage) {
    PhotoForm* cover = openPhoto(true);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getId(), WND_MAGAZINE);
    tapButton(cover, "Button_photos");
    const engine::Image saved = engine::Image::load(m_path);
    ASSERT_EQ(saved.getWidth(), 640);
    ASSERT_EQ(saved.getHeight(), 960);
    // The page is opaque where its picture lies; the buttons below it are not part of the cover.
    engine::Node* page = findIn(cover, "Image_bg");
    const engine::Vec2 middle = page->convertToWorldSpaceAR(engine::Vec2{});
    // Scene heights run up from the bottom and image rows down from the top, so a point at height
    // 300 is read from row 660.
    EXPECT_EQ(saved.getPixel(static_cast<int>(middle.x), 960 - static_cast<int>(middle.y)).a, 255);
    const engine::Vec2 email = findIn(cover, "Button_email")->convertToWorldSpaceAR(engine::Vec2{});
    // Zero alpha means nothing was drawn at the button's place.
    EXPECT_EQ(saved.getPixel(static_cast<int>(email.x), 960 - static_cast<int>(email.y)).a, 0);
}

// The game's logo, drawn into the photo near its bottom right corner, is not hidden by the cover's lines:
// the page looks the same there with and without them.
TEST_F(PhotoFormTest, TheLogoReadsWholeOnTheCover) {
    PhotoForm* cover = openPhoto(true);
    ASSERT_NE(cover, nullptr);
    // Draws the cover over opaque black at window size. Both renders share this backdrop, so they
    // can differ only by what is hidden between them.
    auto render = [cover] {
        engine::RefPtr<engine::RenderTexture> frame(engine::RenderTexture::create(640, 960));
        frame->beginWithClear({0.0f, 0.0f, 0.0f, 1.0f});
        frame->draw(*cover);
        frame->end();
        return frame->newImage();
    };
    const engine::Image withLines = render();
    findIn(cover, "Image_middle")->setVisible(false);
    findIn(cover, "Image_top")->setVisible(false);
    const engine::Image photoAlone = render();

    // The logo's box in the photo (a 120-unit picture at 1.2, at 0.8 and 0.07 of the window), within the
    // panel that shows the photo scaled to fill it; a little inside its edges.
    engine::Node* panel = findIn(cover, "Panel_photo");
    const engine::Size shown = panel->getContentSize();
    const auto onScreen = [&](engine::Vec2 inPhoto) {
        // Scales each axis on its own from the 640 by 960 photo to the panel, so the photo's
        // middle, 320 and 480, lands in the panel's middle.
        return panel->convertToWorldSpace({inPhoto.x * shown.width / 640.0f, inPhoto.y * shown.height / 960.0f});
    };
    const engine::Vec2 centre{640.0f * 0.8f, 960.0f * 0.07f};
    // The logo's half width is 72; taking 0.85 of it gives 61.2. Around the centre at 512 and 67.2
    // the box spans 450.8 to 573.2 across and 6 to 128.4 up.
    const float half = 60.0f * 1.2f * 0.85f;
    const engine::Vec2 low = onScreen(centre - engine::Vec2{half, half});
    const engine::Vec2 high = onScreen(centre + engine::Vec2{half, half});
    int covered = 0;
    int total = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            // Row 959 is the bottom one, matching y = 0, so the flip stays inside the image.
            const engine::Color4B a = withLines.getPixel(x, 959 - y);
            const engine::Color4B b = photoAlone.getPixel(x, 959 - y);
            // Sums the three channel differences: 8 in each makes 24 and is still tolerated, 25
            // counts as covered.
            covered += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ? 1 : 0;
            ++total;
        }
    }
    ASSERT_GT(total, 2000);
    // Less than one percent without dividing: of 2001 pixels, 20 may differ but 21 may not.
    EXPECT_LT(covered * 100, total) << covered << " of " << total << " pixels of the logo covered";
}

TEST_F(PhotoFormTest, ClosingShrinksTheFormAwayAndAsksForTheAd) {
    for (bool magazine : {false, true}) {
        PhotoForm* photo = openPhoto(magazine);
        ASSERT_NE(photo, nullptr);
        tapButton(photo, "Button_close");
        // The calls are not cleared between rounds, so the cover's request is the second one. It
        // is checked before the closing animation is given its frames.
        EXPECT_EQ(count("showPopAD(\"photo\")"), magazine ? 2 : 1);
        support::runFrames(32);
        EXPECT_EQ(find(magazine ? WND_MAGAZINE : WND_PHOTO), nullptr) << magazine;
    }
}

} // namespace
