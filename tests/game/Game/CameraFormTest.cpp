/*
 * Plays through the camera room in the running game scene: choosing a backdrop, opening the
 * viewfinder, zooming with the focus scale, taking the photo and going back to the studio. The
 * state is spread over several forms, so the tests read the customer from the person layer, the
 * backdrops from the background form and the panels and the scale from the camera form. Most tests
 * start in the studio and have to open the viewfinder before they zoom or shoot. Gestures are real
 * touches, except where the scroll handler is called directly to make it recompute the zoom.
 */
#include "GUI/Game/CameraForm.h"

#include "RoomsFixture.h"

#include "App/GameScene.h"
#include "App/ScreenGlobals.h"
#include "GUI/Form/MenuControl.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/PersonLayer.h"
#include "Platform/SoundManage.h"
#include "Platform/SoundMapping.h"
#include "support/LogCapture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/ui/ScrollView.h"

namespace {

// The camera room as the player meets it, for the first customer, coming in from the hub.
class CameraFormTest : public rooms::RoomsTest {
protected:
    // Room and customer are set before the scene is entered, since the scene is built for them.
    // Sound is switched on because one test reads the audio history.
    void SetUp() override {
        RoomsTest::SetUp();
        m_player->m_currRoom = ROOM_CAMERA;
        m_player->m_currRoleId = 0;
        SoundManage::instance()->setSoundOn(true);
        enterScene(SCENE_GAME);
        m_game = GameScene::current();
        ASSERT_NE(m_game, nullptr);
        m_camera = dynamic_cast<CameraForm*>(m_game->getGameForm());
        ASSERT_NE(m_camera, nullptr);
        support::runFrames(40); // the backdrops have scrolled in
    }
    void TearDown() override {
        m_player->m_currRoom = ROOM_SPA;
        RoomsTest::TearDown();
    }

    // The point is taken relative to the node's anchor, so this is the centre for nodes anchored
    // in their middle.
    static engine::Vec2 centreOf(engine::Node* node) { return node->convertToWorldSpaceAR(engine::Vec2{}); }
    void tapNode(const std::string& name) { tap(centreOf(findIn(m_camera, name))); }
    void openViewfinder() {
        tapNode("Button_danfan");
        support::runFrames(2);
    }
    // Drags the focus scale's marks down by `distance` points (zooming in; up when negative), one 20-point step
    // a frame.
    void dragScale(float distance) {
        // Starting 100 points above the list's centre leaves room on the list for a pull
        // downwards.
        const engine::Vec2 from = centreOf(m_camera->getZoomList()) + engine::Vec2{0.0f, 100.0f};
        press(from);
        dragTo(from, from - engine::Vec2{0.0f, distance});
        release(from - engine::Vec2{0.0f, distance});
    }
    [[nodiscard]] engine::Node* customer() const { return findIn(m_game->getPersonLayer(), "Panel_person"); }
    // The photo's picture belongs to the background form and is shown or hidden through its parent
    // panel, which is why tests ask the parent whether it is visible.
    [[nodiscard]] engine::Node* photoBackdrop() const {
        return findIn(findIn(m_game->getBgForm(), "Panel_Paizhao"), "Image_bg");
    }
    // The zoom sound's last start: whether it loops and whether it was stopped since.
    static const engine::AudioEngine::Play* lastZoomSound() {
        const std::string file = SoundMapping::getSoundPath(SOUND_NIUJINGTOU);
        const auto& history = engine::AudioEngine::instance().getHistory();
        for (auto play = history.rbegin(); play != history.rend(); ++play) {
            if (play->path.find(file) != std::string::npos) {
                return &*play;
            }
        }
        return nullptr;
    }

    // Both belong to the running scene and are looked up again for each test.
    GameScene* m_game = nullptr;
    CameraForm* m_camera = nullptr;
};

TEST_F(CameraFormTest, TheStudioStandsWithTheTwelveBackdropsAndTheCustomerAtHerCameraPlace) {
    EXPECT_TRUE(m_camera->getStudio()->isVisible());
    EXPECT_FALSE(m_camera->getViewfinder()->isVisible());
    EXPECT_TRUE(m_camera->getSubMenuPanel()->isVisible());
    EXPECT_EQ(m_camera->getSubMenuList()->getInnerContainer()->getChildrenCount(), 12u);
    // The tags 216 to 227 are twelve ids, which matches the twelve children: each backdrop is
    // there and nothing else is.
    for (int id = 216; id <= 227; ++id) {
        EXPECT_NE(m_camera->getSubMenuList()->getInnerContainer()->getChildByTag(id), nullptr) << id;
    }
    EXPECT_FALSE(findIn(m_camera->getMenu(), "Button_left")->isVisible());
    EXPECT_FALSE(findIn(m_camera->getMenu(), "Button_right")->isVisible());
    EXPECT_EQ(customer()->getPosition(), SUP_ROLE_VECDRESSPOSCAR);
    EXPECT_FLOAT_EQ(customer()->getScale(), SUP_ROLE_SCALE_DRESSCAR);
    EXPECT_TRUE(findIn(m_camera, "Image_hand")->isVisible()) << "the zoom has not been tried yet";
}

TEST_F(CameraFormTest, ABackdropGivesTheRoomAndThePhotoTheirOwnPicturesAndALockedOneAsksForGold) {
    // Locked by hand, so the test does not depend on what the player owns at the start.
    m_player->SetSubMenuItemStatusByID(218, false);
    engine::Node* list = m_camera->getSubMenuList()->getInnerContainer();
    tap(centreOf(list->getChildByTag(219)));
    auto* room = findIn<engine::ui::ImageView>(m_game->getBgForm(), "Image_bg2");
    auto* photo = dynamic_cast<engine::ui::ImageView*>(photoBackdrop());
    ASSERT_NE(photo, nullptr);
    // One choice sets two pictures with the same number: the file ending in _2 goes to the room,
    // the one ending in _1 to the photo.
    EXPECT_EQ(room->getTextureName(), "res/camera/bg04_2.png");
    EXPECT_EQ(photo->getTextureName(), "res/camera/bg04_1.png");

    tap(centreOf(list->getChildByTag(218)));
    EXPECT_NE(find(WND_BUYTIP), nullptr) << "the gold prompt";
    // The item is remembered while the prompt is open, yet the room keeps the backdrop chosen
    // before.
    EXPECT_EQ(m_camera->getPendingItem(), 218);
    EXPECT_EQ(room->getTextureName(), "res/camera/bg04_2.png") << "not before it is bought";
}

TEST_F(CameraFormTest, TheFocusScaleZoomsTheCustomerAndThePhotoBackdropTogether) {
    openViewfinder();
    EXPECT_FALSE(m_camera->getStudio()->isVisible());
    EXPECT_TRUE(m_camera->getViewfinder()->isVisible());
    EXPECT_TRUE(photoBackdrop()->getParent()->isVisible()) << "the photo backdrop replaces the room";

    struct Case {
        float drag; // points the marks are pulled down; past the end they stop there
        engine::Vec2 position;
        float scale;
        float backdrop;
    };
    // The two ends of the scale. At the far end the customer already has the x of the near place
    // and only her y differs; a pull of 400 points goes past the near end and must stop there.
    const Case cases[] = {
        {0.0f, {SUP_ROLE_VECSPAPOS.x, SUP_ROLE_VECDRESSPOSFAR.y}, SUP_ROLE_SCALE_DRESSFAR, 1.0f},
        {400.0f, SUP_ROLE_VECSPAPOS, SUP_ROLE_SCALE_SPA, 2.1f},
    };
    for (const Case& c : cases) {
        // Puts the marks back at the far end, so that no case starts from the zoom of the one
        // before.
        m_camera->getZoomList()->jumpToBottom();
        if (c.drag > 0.0f) {
            dragScale(c.drag);
        } else {
            // Without a drag there is no scroll event, so the handler is called by hand to work
            // out customer and backdrop.
            m_camera->onScrollJiaojuEvent(m_camera->getZoomList(), engine::ui::ScrollEventType::Scrolling);
        }
        EXPECT_NEAR(customer()->getPosition().x, c.position.x, 0.5f) << c.drag;
        EXPECT_NEAR(customer()->getPosition().y, c.position.y, 0.5f) << c.drag;
        EXPECT_NEAR(customer()->getScale(), c.scale, 1e-3f) << c.drag;
        EXPECT_NEAR(photoBackdrop()->getScale(), c.backdrop, 1e-3f) << c.drag;
    }
    EXPECT_FALSE(findIn(m_camera, "Image_hand")->isVisible());
    EXPECT_TRUE(m_player->readIsShowTiaojiaoAni()) << "the hint hand is not shown again";
}

TEST_F(CameraFormTest, AZoomFarBeyondTheScaleNeverShrinksTheBackdropToNothing) {
    openViewfinder();
    // The pointer far below the marks' lowest line: the fraction is strongly negative.
    engine::Node* pointer = findIn(m_camera, "Image_zhizhen");
    // Moves the pointer three whole spans past the far end. The backdrop grows from 1.0 to 2.1
    // over the scale, so the same straight line carried on would give 1.0 - 3 * 1.1 = -2.3; the
    // lower limit has to catch that.
    pointer->setPosition(pointer->getPosition() - engine::Vec2{0.0f, 3.0f * CameraForm::kZoomSpan});
    m_camera->onScrollJiaojuEvent(m_camera->getZoomList(), engine::ui::ScrollEventType::Scrolling);
    EXPECT_GT(photoBackdrop()->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(photoBackdrop()->getScale(), CameraForm::kMinBackdropScale);
}

TEST_F(CameraFormTest, TheZoomSoundLoopsWhileTheScaleMovesAndStopsOnceItRests) {
    openViewfinder();
    dragScale(60.0f);
    const engine::AudioEngine::Play* sound = lastZoomSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->looped);
    EXPECT_FALSE(sound->stopped);
    EXPECT_TRUE(m_camera->isZoomSoundOn());
    // The sound is not stopped by the release itself but by a repeated check that finds the scale
    // at rest, so half a second has to pass.
    support::runFrames(30); // two checks without a move
    EXPECT_FALSE(m_camera->isZoomSoundOn());
    EXPECT_TRUE(lastZoomSound()->stopped);

    dragScale(-40.0f); // a flick carries the marks to the end: back the other way
    EXPECT_FALSE(lastZoomSound()->stopped) << "scrolling again starts it again";
    EXPECT_TRUE(m_camera->isZoomSoundOn());
}

TEST_F(CameraFormTest, TwoQuickShotsMakeOneCoverAndTheStudioComesBack) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // Leftover values would decide the outcome: the lucky draw flag holds back the house reward,
    // and an old count would spoil the check for one shot.
    clearKeys({"IsShowBAOXIANG", "XIANSHIlucky", "Achievement9"});
    openViewfinder();
    dragScale(100.0f);
    tapNode("Button_paizhao");
    // The second tap comes while the first shot is still running and must be ignored; otherwise
    // there would be two covers and a count of 2.
    tapNode("Button_paizhao");
    EXPECT_FALSE(m_camera->isShootEnabled());
    EXPECT_NE(m_camera->getChildByTag(CameraForm::kFlashTag), nullptr);
    EXPECT_TRUE(store.getBool("IsShowBAOXIANG", false)) << "the house reward becomes due";
    EXPECT_EQ(store.getInt("Achievement9", 0), 1) << "one shot counted";

    // Flash and rest take 0.4 s, which is 24 frames; two more let the cover appear and the shutter
    // open again.
    support::runFrames(26); // flash 0.3, rest 0.1
    EXPECT_EQ(m_camera->getChildByTag(CameraForm::kFlashTag), nullptr);
    Form* cover = find(WND_MAGAZINE);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getParent(), m_game);
    EXPECT_EQ(cover->getLocalZOrder(), 5);
    EXPECT_TRUE(m_camera->isShootEnabled());

    // The studio returns a little after the cover, so the change happens behind it. Customer and
    // backdrop must lose the zoom as well.
    support::runFrames(14);
    EXPECT_TRUE(m_camera->getStudio()->isVisible());
    EXPECT_FALSE(m_camera->getViewfinder()->isVisible());
    EXPECT_FALSE(photoBackdrop()->getParent()->isVisible());
    EXPECT_EQ(customer()->getPosition(), SUP_ROLE_VECDRESSPOSCAR);
    EXPECT_FLOAT_EQ(customer()->getScale(), SUP_ROLE_SCALE_DRESSCAR);
    // Counted once more at the end, in case the ignored tap was only delayed.
    EXPECT_EQ(store.getInt("Achievement9", 0), 1);
}

TEST_F(CameraFormTest, AfterTheLuckyDrawWasShownAShotLeavesTheHouseRewardAlone) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    clearKeys({"IsShowBAOXIANG"});
    store.setBool("XIANSHIlucky", true);
    openViewfinder();
    tapNode("Button_paizhao");
    EXPECT_FALSE(store.getBool("IsShowBAOXIANG", false));
    // The store is shared, so the flag is taken out again.
    clearKeys({"XIANSHIlucky"});
}

TEST_F(CameraFormTest, TheReturnButtonGoesBackToTheStudioWithTheZoomAtItsFarEnd) {
    openViewfinder();
    dragScale(100.0f);
    tapNode("Button_return");
    EXPECT_TRUE(m_camera->getStudio()->isVisible());
    EXPECT_FALSE(m_camera->getViewfinder()->isVisible());
    EXPECT_EQ(customer()->getPosition(), SUP_ROLE_VECDRESSPOSCAR);
    openViewfinder();
    // Recomputes the zoom from where the marks stand now. Had the button left them where the drag
    // put them, the backdrop would come out larger than 1.0.
    m_camera->onScrollJiaojuEvent(m_camera->getZoomList(), engine::ui::ScrollEventType::Scrolling);
    EXPECT_NEAR(photoBackdrop()->getScale(), 1.0f, 1e-3f) << "the scale starts at the far end again";
}

} // namespace
