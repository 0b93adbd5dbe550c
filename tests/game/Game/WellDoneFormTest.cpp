/*
 * Checks the completion card that the spa opens past its last page: the achievements it counts,
 * and what its buttons and the back key do to the room beneath. Tool uses are kept in the player
 * and counters in the settings store, and the tool-use count is made while the card is being
 * created, so uses and room must be set before it is shown. Buttons are tapped on screen, and the
 * closing ones need frames for the card to shrink away.
 */
#include "GUI/Game/WellDoneForm.h"

#include "SpaFixture.h"

#include "GUI/Form/UIFactory.h"
#include "host/HostBridge.h"
#include "support/RecordingHost.h"

#include <algorithm>

namespace {

// The well-done screen over the spa's last page, as its arrow opens it.
class WellDoneFormTest : public rooms::SpaTest {
protected:
    // Also works for a second opening in one test: the room is then on page 7 already and the
    // arrow alone brings the card back.
    WellDoneForm* openWellDone() {
        goToPage(7);
        m_form->RightBtnCallBackFunc();
        auto* form = dynamic_cast<WellDoneForm*>(find(WND_WELLDONE));
        support::runFrames(60); // the card has bounced in, its buttons have popped up
        return form;
    }
    // Finds the button anew by name at each call, so the card must still be in place. It hides the
    // fixture's press at a point within this class.
    void press(const std::string& button) {
        engine::Node* node = findIn(find(WND_WELLDONE), button);
        ASSERT_NE(node, nullptr) << button;
        tap(node->convertToWorldSpaceAR(engine::Vec2{}));
    }
    static int counter(int type) {
        return engine::SettingsStore::instance().getInt("Achievement" + std::to_string(type), 0);
    }
    static void zeroCounters() {
        for (int type = 2; type <= 8; ++type) {
            engine::SettingsStore::instance().setInt("Achievement" + std::to_string(type), 0);
        }
    }
};

} // namespace

// Two tools used in the visit, of any room, count the room's tool-use achievement once; one does not.
TEST_F(WellDoneFormTest, TwoUsedToolsCountTheRoomsToolUseAchievementOnce) {
    struct Case {
        std::vector<std::pair<int, EItemUseType>> uses;
        EGameRoom room;
        int type;
        int counted;
    };
    // Started counts as used and none does not; tools 3 and 40 together are enough, and four tools
    // still count once. The camera room has no counter among these, so its row expects 0.
    const Case cases[] = {
        {{}, ROOM_SPA, 6, 0},
        {{{3, ITEM_USE_DONE}}, ROOM_SPA, 6, 0},
        {{{3, ITEM_USE_DONE}, {40, ITEM_USE_STARTED}}, ROOM_SPA, 6, 1},
        {{{0, ITEM_USE_DONE}, {1, ITEM_USE_DONE}, {2, ITEM_USE_STARTED}, {47, ITEM_USE_DONE}}, ROOM_SPA, 6, 1},
        {{{0, ITEM_USE_DONE}, {1, ITEM_USE_NONE}}, ROOM_SPA, 6, 0},
        {{{21, ITEM_USE_DONE}, {22, ITEM_USE_DONE}}, ROOM_MAKEUP, 7, 1},
        {{{35, ITEM_USE_DONE}, {36, ITEM_USE_DONE}}, ROOM_DRESS, 8, 1},
        {{{35, ITEM_USE_DONE}, {36, ITEM_USE_DONE}}, ROOM_CAMERA, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.uses.size()) + " tools in room " + std::to_string(c.room));
        zeroCounters();
        for (int type = 0; type < Player::kItemUseSlots; ++type) {
            m_player->setItemUse(type, ITEM_USE_NONE);
        }
        for (const auto& [type, use] : c.uses) {
            m_player->setItemUse(type, use);
        }
        // Set before the card is made, because the current room chooses which of the counters 6, 7
        // and 8 goes up.
        m_player->m_currRoom = c.room;
        Form* form = UIFactory::instance()->showWellDoneForm();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(counter(c.type), c.counted);
        EXPECT_EQ(counter(6) + counter(7) + counter(8), c.counted) << "no other room counts";
        EXPECT_EQ(UIFactory::instance()->showWellDoneForm(), nullptr) << "one at a time";
        // The card is put in the scene and removed again so that it is gone before the next case;
        // while one exists the factory gives null.
        m_game->addChild(form, 5);
        form->removeFromParent(true);
        support::runFrames(1);
        m_player->m_currRoom = ROOM_SPA;
    }
}

TEST_F(WellDoneFormTest, NextCountsTheFinishedRoomAndOpensTheResults) {
    zeroCounters();
    // A single used tool, below the two that the tool-use achievement asks for.
    m_player->setItemUse(0, ITEM_USE_DONE);
    WellDoneForm* form = openWellDone();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(findIn(form, "Panel_geceng")->isVisible());
    press("Button_next");
    EXPECT_EQ(find(WND_WELLDONE), nullptr);
    // The counter was zeroed above, so both points come from this one visit.
    EXPECT_EQ(counter(2), 2);
    EXPECT_NE(m_form->getResults(), nullptr) << "the room answers with its results";
    EXPECT_TRUE(m_player->m_makeupLock);
    EXPECT_EQ(m_form->getEarnedGold(), 5);
}

TEST_F(WellDoneFormTest, ReturnStartsTheRoomAfreshAndCloseGoesBackToItsLastPage) {
    m_player->setItemUse(0, ITEM_USE_DONE);
    openWellDone();
    press("Button_close");
    // The card is still in the tree while it shrinks, so the button is found and tapped, but the
    // closing already under way must win.
    press("Button_next"); // too late: the card is on its way out
    support::runFrames(32);
    EXPECT_EQ(find(WND_WELLDONE), nullptr);
    EXPECT_EQ(m_form->getCurrentPage(), 7);
    EXPECT_EQ(m_form->getResults(), nullptr);

    openWellDone();
    press("Button_return");
    EXPECT_NE(find(WND_WELLDONE), nullptr) << "it shrinks away first";
    support::runFrames(32);
    EXPECT_EQ(find(WND_WELLDONE), nullptr);
    // Return has replaced the room's form, so m_form is looked up again before it is used.
    findRoom();
    EXPECT_EQ(m_form->getCurrentPage(), 0) << "a fresh room";
    EXPECT_EQ(m_player->getItemUse(0), ITEM_USE_NONE);
}

TEST_F(WellDoneFormTest, TheBackKeyClosesItAndItsOffersGoToTheHost) {
    RecordingHost host;
    // The host is set before the card opens, because the first call checked below is made on
    // opening.
    host::HostBridge::instance().setHost(&host);
    openWellDone();
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "showPopAD(\"achievement\")"), host.calls.end());
    press("Button_more");
    press("Button_coins");
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "More()"), host.calls.end());
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "showOffer()"), host.calls.end());
    EXPECT_FALSE(findIn(find(WND_WELLDONE), "Button_dev")->isVisible());
    pressBack();
    EXPECT_EQ(find(WND_WELLDONE), nullptr);
    // The card uses up the back key, so the press does not go on to bring up a message box.
    EXPECT_EQ(find(WND_MESSAGEBOX), nullptr);
    // The bridge must let go of the host before this local is destroyed.
    host::HostBridge::instance().setHost(nullptr);
}
