/*
 * Tests the menu bar: its gold display, the buttons it shows, what they do when tapped, and the
 * notifications it answers. The fixture puts one bar into its scene, and the tests call setters,
 * post or tap, then run enough frames for animations to end. Gold is compared in three places that
 * may differ: the label, the shared player, and the stored value.
 */
#include "GUI/Form/MenuControl.h"

#include "support/GameTest.h"

#include "App/GameScene.h"

#include "support/LogCapture.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"

namespace {

class MenuControlTest : public support::GameTest {
protected:
    void SetUp() override {
        // Has to come first, since the bar is added to the scene held by the base fixture.
        GameTest::SetUp();
        m_bar = MenuControl::create();
        ASSERT_NE(m_bar, nullptr);
        m_scene->addChild(m_bar, 10);
    }

    [[nodiscard]] std::string shownGold() const {
        return findIn<engine::ui::TextAtlas>(m_bar, "AtlasLabel_value")->getString();
    }
    [[nodiscard]] bool plusShown() const { return findIn(m_bar, "Image_plus")->isVisible(); }
    // What the next launch reads back as the player's gold.
    [[nodiscard]] int savedGold() const {
        // A fresh Player knows the gold just from the store, so a total changed in m_player but
        // never saved would be found out here.
        Player reader;
        reader.readTotalGoldSum();
        return reader.m_gold;
    }

    // Not owned here; the scene it was added to keeps it.
    MenuControl* m_bar = nullptr;
};

} // namespace

TEST_F(MenuControlTest, ShowsGoldUpToTheCapAndSavesItUncapped) {
    struct Case {
        int gold;
        const char* shown;
        bool plus;
    };
    // The cap lies between the second and third case: 99999 shows as it is without the plus,
    // 100000 shows as 99999 with it, and the player and the store still get 100000. Negative
    // totals are not raised to zero.
    const Case cases[] = {{0, "0", false},
                          {99999, "99999", false},
                          {100000, "99999", true},
                          {2500000, "99999", true},
                          {-40, "-40", false}};
    for (const Case& c : cases) {
        support::LogCapture log;
        m_bar->setGoldTotalSum(c.gold);
        EXPECT_EQ(shownGold(), c.shown) << c.gold;
        EXPECT_FALSE(log.contains("not drawn")) << c.gold;
        EXPECT_EQ(plusShown(), c.plus) << c.gold;
        EXPECT_EQ(m_player->m_gold, c.gold);
        EXPECT_EQ(savedGold(), c.gold);
    }
}

TEST_F(MenuControlTest, CountUpOnlyShows) {
    m_bar->setGoldTotalSum(10);
    // Changes the label and the plus alone: 150000 shows as 99999, while the player and the store
    // stay at 10.
    m_bar->setGoldsetTotalSum(150000);
    EXPECT_EQ(shownGold(), "99999");
    EXPECT_TRUE(plusShown());
    EXPECT_EQ(m_player->m_gold, 10);
    EXPECT_EQ(savedGold(), 10);
}

TEST_F(MenuControlTest, TotalGlobReplacesTheGold) {
    m_bar->setGoldTotalSum(900);
    // The total is replaced, not added to: 900 followed by 250 gives 250, not 1150.
    engine::NotificationCenter::instance().post("TOTAL_GLOB", engine::IntegerBox::create(250));
    EXPECT_EQ(shownGold(), "250");
    EXPECT_EQ(m_player->m_gold, 250);
    EXPECT_EQ(savedGold(), 250);

    support::LogCapture log;
    // A post without a number is logged and leaves the label and the stored gold as they were.
    engine::NotificationCenter::instance().post("TOTAL_GLOB");
    EXPECT_TRUE(log.contains("without a gold total"));
    EXPECT_EQ(shownGold(), "250");
    EXPECT_EQ(savedGold(), 250);
}

TEST_F(MenuControlTest, StartsWithOnlyTheEverydayButtonsShown) {
    for (const char* hidden : {"Button_game", "Button_todress", "Button_tomakeup", "Button_tocamera", "Panel_1",
                               "Button_dev", "Panel_9", "Image_plus"}) {
        EXPECT_FALSE(findIn(m_bar, hidden)->isVisible()) << hidden;
    }
    for (const char* shown : {"Panel_menu", "Button_select", "Button_setting", "Image_gold_bg", "Button_left",
                              "Button_right", "Image_game"}) {
        EXPECT_TRUE(findIn(m_bar, shown)->isVisible()) << shown;
    }
    EXPECT_EQ(findIn(m_bar, "Button_dev")->getTag(), 180);
    EXPECT_FLOAT_EQ(findIn(m_bar, "Button_game")->getScaleX(), 1.1f);
}

TEST_F(MenuControlTest, RightArrowKeepsPulsingWhileHiddenAndShownAgain) {
    engine::Node* right = findIn(m_bar, "Button_right");
    m_bar->setRightBtnVisible(false);
    // The pulse has to run on while the button is hidden, or it would come back standing still.
    support::runFrames(90);
    m_bar->setRightBtnVisible(true);
    EXPECT_GT(right->getNumberOfRunningActions(), 0u);
    // Relies on the pulse being in mid-swing after 90 frames. A new pulse length that brings the
    // scale back to 1 on that very frame would fail here, so the two belong together.
    EXPECT_NE(right->getScaleX(), 1.0f);
}

TEST_F(MenuControlTest, PressedButtonsSettleAtTheirLaidOutSize) {
    // These three start hidden and have to be shown before a tap can reach them.
    m_bar->setToDressBtnVisible(true);
    m_bar->setToMakeupBtnVisible(true);
    m_bar->setToCameraBtnVisible(true);
    for (const char* name :
         {"Button_setting", "Image_game", "Button_left", "Button_todress", "Button_tomakeup", "Button_tocamera"}) {
        engine::Node* node = findIn(m_bar, name);
        // Taken before the tap, as the press animation changes it. It also serves as the expected
        // height scale, so the buttons must be laid out with equal scales.
        const float laidOut = node->getScaleX();
        tap(node->convertToWorldSpaceAR(engine::Vec2{}));
        support::runFrames(40);
        EXPECT_FLOAT_EQ(node->getScaleX(), laidOut) << name;
        EXPECT_FLOAT_EQ(node->getScaleY(), laidOut) << name;
    }
}

TEST_F(MenuControlTest, HubButtonAsksBeforeLeavingAndNoChangesNothing) {
    int gifts = 0;
    engine::NotificationCenter::instance().subscribe(this, "BAOXIANG", [&gifts](engine::RefCounted*) { ++gifts; });
    engine::Node* hub = findIn(m_bar, "Button_select");
    tap(hub->convertToWorldSpaceAR(engine::Vec2{}));
    Form* box = UIManager::instance()->findForm(WND_MESSAGEBOX);
    ASSERT_NE(box, nullptr);
    // Lets the box finish bulging in, so that the tap meets the button at its final place.
    support::runFrames(20);
    tap(findIn(box, "Button_no")->convertToWorldSpaceAR(engine::Vec2{}));
    support::runFrames(30);
    EXPECT_EQ(UIManager::instance()->findForm(WND_MESSAGEBOX), nullptr);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_NONE);
    EXPECT_EQ(gifts, 0);
}

TEST_F(MenuControlTest, RoomButtonsActOnlyInTheGameScene) {
    for (ESceneID scene : {SCENE_SELECT, SCENE_GAME}) {
        // The flag and the room are reset on each round, so nothing left by an earlier one can
        // pass for a switch.
        engine::SettingsStore::instance().setBool("LIANGXU_DIAN", false);
        m_player->m_currRoom = ROOM_SPA;
        showScene(scene);
        // Null when the current scene is not a GameScene, which makes the expected switch false.
        auto* game = dynamic_cast<GameScene*>(SceneManager::instance()->getCurrentScene());
        // The switch happens only from a room that stands: its background and its form.
        const bool switches = game && game->getBgForm() && game->getGameForm();
        // The fixture's bar sits in the fixture's own scene, so a new one goes into the scene that
        // is now current.
        MenuControl* bar = MenuControl::create();
        ASSERT_NE(bar, nullptr);
        SceneManager::instance()->getCurrentScene()->addChild(bar, 10);
        bar->setToCameraBtnVisible(true);
        tap(findIn(bar, "Button_tocamera")->convertToWorldSpaceAR(engine::Vec2{}));
        EXPECT_EQ(m_player->m_currRoom, switches ? ROOM_CAMERA : ROOM_SPA) << "scene " << scene;
        // Stored only when the camera room was really entered.
        EXPECT_EQ(engine::SettingsStore::instance().getBool("LIANGXU_DIAN", false), switches) << "scene " << scene;
    }
    m_player->m_currRoom = ROOM_SPA;
}

TEST_F(MenuControlTest, YesInTheHubButtonsBoxGoesToTheHubThenAnnouncesTheGiftBox) {
    struct Gift {
        ESceneID scene;
        int value;
    };
    std::vector<Gift> gifts;
    engine::NotificationCenter::instance().subscribe(this, "BAOXIANG", [&gifts](engine::RefCounted* object) {
        auto* value = dynamic_cast<engine::IntegerBox*>(object);
        // Notes the scene that is current on arrival, which shows whether the hub was entered
        // before the announcement; -1 marks a missing or wrong value.
        gifts.push_back({SceneManager::instance()->getCurrentSceneId(), value ? value->getValue() : -1});
    });
    tap(findIn(m_bar, "Button_select")->convertToWorldSpaceAR(engine::Vec2{}));
    Form* box = UIManager::instance()->findForm(WND_MESSAGEBOX);
    ASSERT_NE(box, nullptr);
    support::runFrames(20);
    tap(findIn(box, "Button_yes")->convertToWorldSpaceAR(engine::Vec2{}));
    // Yes takes effect after the box has shrunk, so nothing may arrive at the tap itself.
    EXPECT_TRUE(gifts.empty());
    support::runFrames(30);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].scene, SCENE_SELECT);
    EXPECT_EQ(gifts[0].value, 20);
}

TEST_F(MenuControlTest, HidBoxRemovesOnlyTheGiftBoxChild) {
    engine::Node* panel = findIn(m_bar, "Panel_1");
    panel->addChild(engine::Node::create(), 0, MenuControl::kBoxTag);
    // Counted after the gift box was added, so the removal must take away exactly one.
    const std::size_t before = panel->getChildrenCount();
    engine::NotificationCenter::instance().post("HIDEBAOXIANG");
    EXPECT_EQ(panel->getChildrenCount(), before - 1);
    EXPECT_EQ(panel->getChildByTag(MenuControl::kBoxTag), nullptr);
    // With no gift box left, the call must change nothing.
    m_bar->hiddenbox();
    EXPECT_EQ(panel->getChildrenCount(), before - 1);
}

TEST_F(MenuControlTest, RoomButtonsSpeakThePlayersLanguage) {
    m_player->m_languageFlag = 1;
    MenuControl* chinese = MenuControl::create();
    // Put back before the pictures are read: the bar keeps the language it was created with. The
    // fixture's bar was made with flag 0.
    m_player->m_languageFlag = 0;
    ASSERT_NE(chinese, nullptr);
    EXPECT_EQ(findIn<engine::ui::Button>(chinese, "Button_todress")->getNormalTextureName(),
              "res/menu/btn_todress_cn.png");
    EXPECT_EQ(findIn<engine::ui::Button>(m_bar, "Button_todress")->getNormalTextureName(), "res/menu/btn_todress.png");
}
