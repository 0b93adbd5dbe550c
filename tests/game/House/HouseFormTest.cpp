/*
 * Opens the house choice from the hub and checks what its board lists, unlocks, sells and saves.
 * The fixture starts each test in house 208 with 2500 gold, openHouses goes through the hub's
 * level button, and entry finds a house in the scroll list by its id. Results are read from the
 * player, from the settings store and from the forms on screen, so both the saved state and the
 * display have to agree.
 */
#include "GUI/House/HouseForm.h"

#include "support/GameTest.h"
#include "support/LogCapture.h"

#include "GUI/Form/UIFactory.h"

#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Touch.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

// Tags of children that a house entry has only in some states, so a null lookup is itself the
// answer.
constexpr int kLightTag = 30002;
constexpr int kLockTag = 30000;
constexpr int kPriceTag = 30001;

class HouseFormTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Ownership and room locks are kept in the settings store, so values left by another test
        // would change what the board shows.
        clearKeys({"SubmenuItem209", "SubmenuItem210", "MakeupLock", "DressLock", "CameraLock", "IsShowBAOXIANG"});
        m_player->saveCurrHouseID(208);
        // Enough for house 210, which costs 2000, with 500 left over to check.
        m_player->m_gold = 2500;
        m_player->saveTotalGoldSum();
    }

    // The hub with the house choice opened by its level button, the list built.
    Form* openHouses() {
        showScene(SCENE_SELECT);
        support::runFrames(40);
        tap(findIn(find(WND_SELECT), "Button_houselevel")->convertToWorldSpaceAR(engine::Vec2{}));
        support::runFrames(40);
        return find(WND_HOUSE);
    }
    // The entries carry their house id as tag and hang in the scroll view's inner container, not
    // on the view itself. Null means that the list has no such house.
    engine::Node* entry(Form* form, int id) {
        return findIn<engine::ui::ScrollView>(form, "ScrollView_shangpin")->getInnerContainer()->getChildByTag(id);
    }
    // A finger drag from a to b over ten frames.
    static void drag(engine::Vec2 a, engine::Vec2 b) {
        engine::Stage& stage = engine::Stage::instance();
        stage.queueTouch(engine::TouchPhase::Began, 0, a);
        stage.runFrame(support::FrameStep);
        // Each move gets its own frame. The steps run from 1 to 10, so the last one lands exactly
        // on b before the finger lifts there.
        for (int i = 1; i <= 10; ++i) {
            stage.queueTouch(engine::TouchPhase::Moved, 0, a + (b - a) * (static_cast<float>(i) / 10.0f));
            stage.runFrame(support::FrameStep);
        }
        stage.queueTouch(engine::TouchPhase::Ended, 0, b);
        stage.runFrame(support::FrameStep);
        // Lets the list come to rest, so that positions read afterwards still hold when they are
        // tapped.
        support::runFrames(60);
    }
    // The world position of the node's anchor at the time of the call; ask again after a scroll or
    // an animation.
    static engine::Vec2 at(engine::Node* node) { return node->convertToWorldSpaceAR(engine::Vec2{}); }
};

} // namespace

TEST_F(HouseFormTest, ListsTheFourHousesInOrderWithOnlyTheCurrentOneLit) {
    Form* form = openHouses();
    ASSERT_NE(form, nullptr);
    // Each house has to lie strictly to the right of the one before; the start value lets the
    // first one sit at 0.
    float x = -1.0f;
    for (int id : HouseForm::kHouses) {
        engine::Node* house = entry(form, id);
        ASSERT_NE(house, nullptr) << id;
        EXPECT_GT(house->getPosition().x, x);
        x = house->getPosition().x;
        EXPECT_EQ(house->getChildByTag(kLightTag) != nullptr, id == 208) << id;
    }
    EXPECT_NE(entry(form, 209)->getChildByTag(kLockTag), nullptr);  // won by progress
    EXPECT_NE(entry(form, 210)->getChildByTag(kPriceTag), nullptr); // bought with gold
    EXPECT_EQ(entry(form, 208)->getChildByTag(kLockTag), nullptr);
}

TEST_F(HouseFormTest, TheTitleIsLetteredInTheSessionsLanguage) {
    struct Case {
        int languageFlag;
        const char* title;
    };
    const Case cases[] = {{1, "res/house/selecthouse_title_cn.png"}, {0, "res/house/selecthouse_title.png"}};
    // The language flag belongs to the player, so the loop's changes are undone at the end.
    const int kept = m_player->m_languageFlag;
    for (const Case& c : cases) {
        m_player->m_languageFlag = c.languageFlag;
        Form* form = openHouses();
        ASSERT_NE(form, nullptr);
        auto* title = dynamic_cast<engine::ui::ImageView*>(findIn(form, "biaoti_guang_1"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getTextureName(), c.title) << c.languageFlag;
        EXPECT_GT(title->getContentSize().width, 100.0f) << "the picture is there";
        // The old board has to go before the next pass, or the lookup could find it with the
        // previous language's title.
        form->removeFromParent();
        support::runFrames(1);
    }
    m_player->m_languageFlag = kept;
}

TEST_F(HouseFormTest, TheSecondHouseOpensItsTipUntilWonThenBecomesTheHubsHouse) {
    Form* form = openHouses();
    ASSERT_NE(form, nullptr);
    tap(at(entry(form, 209)));
    support::runFrames(30);
    Form* tip = find(WND_UNLOCKTIP);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(findIn(tip, "Panel_freehouse")->isVisible());
    EXPECT_EQ(m_player->readCurrHouseID(), 208);
    // The tip is closed first, so that the next tap reaches the board again.
    tap(at(findIn(tip, "Button_ok")));
    support::runFrames(40);

    // Marks the house as won without playing for it; the same tap that opened the tip now chooses
    // the house.
    m_player->SetSubMenuItemStatusByID(209, true);
    tap(at(entry(form, 209)));
    support::runFrames(60);
    EXPECT_EQ(find(WND_HOUSE), nullptr);
    EXPECT_EQ(m_player->readCurrHouseID(), 209);
    // The level is the house's place in the list: 208 shows 1, 209 shows 2.
    EXPECT_EQ(findIn<engine::ui::Text>(find(WND_SELECT), "Text_level")->getString(), "2");
}

TEST_F(HouseFormTest, BuyingAHouseTakesItsPriceOnceAndKeepsTheCurrentHouse) {
    Form* form = openHouses();
    ASSERT_NE(form, nullptr);
    // House 210 is further along the list, so the board is dragged 300 to the left before it is
    // tapped.
    drag(at(entry(form, 209)), at(entry(form, 209)) - engine::Vec2{300.0f, 0.0f});
    tap(at(entry(form, 210)));
    support::runFrames(60);
    Form* prompt = find(WND_BUYTIP);
    ASSERT_NE(prompt, nullptr);
    tap(at(findIn(prompt, "Button_yes")));
    support::runFrames(45);
    EXPECT_EQ(find(WND_BUYTIP), nullptr);
    EXPECT_EQ(find(WND_HOUSE), nullptr);
    EXPECT_NE(find(WND_CONGRATULATION), nullptr);
    EXPECT_TRUE(engine::SettingsStore::instance().getBool("SubmenuItem210", false));
    // 2500 - 2000 = 500, read from the store to prove that the payment was saved.
    EXPECT_EQ(engine::SettingsStore::instance().getInt("TotalGoldSum", -1), 500);
    EXPECT_EQ(m_player->readCurrHouseID(), 208);
}

TEST_F(HouseFormTest, DecliningOrLackingGoldPopsTheBoardBackAndBuysNothing) {
    // Two ways to the same result: the first pass declines, the second agrees but cannot pay.
    for (const char* button : {"Button_no", "Button_yes"}) {
        m_player->m_gold = 1999; // one short of house 210
        m_player->saveTotalGoldSum();
        // The first pass leaves the board open, so the second one normally goes on with the same
        // form.
        Form* form = find(WND_HOUSE) != nullptr ? find(WND_HOUSE) : openHouses();
        ASSERT_NE(form, nullptr);
        drag(at(entry(form, 209)), at(entry(form, 209)) - engine::Vec2{300.0f, 0.0f});
        tap(at(entry(form, 210)));
        support::runFrames(60);
        Form* prompt = find(WND_BUYTIP);
        ASSERT_NE(prompt, nullptr) << button;
        EXPECT_LT(findIn(form, "Image_bg")->getScale(), 0.1f) << button; // the board made way for the prompt
        tap(at(findIn(prompt, button)));
        support::runFrames(60);
        EXPECT_EQ(find(WND_BUYTIP), nullptr) << button;
        EXPECT_EQ(find(WND_HOUSE), form) << button;
        EXPECT_FLOAT_EQ(findIn(form, "Image_bg")->getScale(), 1.0f) << button;
        EXPECT_FALSE(engine::SettingsStore::instance().getBool("SubmenuItem210", false)) << button;
        EXPECT_EQ(engine::SettingsStore::instance().getInt("TotalGoldSum", -1), 1999) << button;
        // If the answer opened the store, it is removed so that it does not cover the board in the
        // next pass.
        if (Form* shop = find(WND_STORE)) {
            shop->removeFromParent();
        }
    }
}
