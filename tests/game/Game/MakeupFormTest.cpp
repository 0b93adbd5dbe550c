/*
 * Takes the make-up room through a whole visit: the first build, paging along the tool bar, the
 * completion after the last page, the results and a fresh start in the same form. The tests call
 * the form's arrow callbacks or send touches, then run frames where the bar has to settle before
 * its position is read. Face areas are compared as counts per record, which shows a lost area as
 * well as one that was built twice.
 */
#include "GUI/Game/MakeupForm.h"

#include "RoomFormFixture.h"

#include "GUI/Form/MenuControl.h"
#include "GUI/Form/UIManager.h"
#include "support/LogCapture.h"

#include <map>

namespace {

class MakeupFormTest : public rooms::RoomFormTest<MakeupForm, ROOM_MAKEUP> {
protected:
    [[nodiscard]] float barX() const { return m_form->getToolBar()->getPosition().x; }
    // The targets on her by their record, and how many of each.
    [[nodiscard]] std::map<const Monster*, int> areas() const {
        // operator[] starts an unknown record at 0, so the first target on a record makes its
        // count 1 and a duplicate makes it 2.
        std::map<const Monster*, int> count;
        for (MonsterBase* target : targetsOnCustomer()) {
            ++count[target->getMonster()];
        }
        return count;
    }
};

// 20 to 35 are sixteen tools and 38 is the seventeenth. The first test expects no item 36, so the
// types cannot be walked as one unbroken range.
const int kTools[] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 38};

} // namespace

TEST_F(MakeupFormTest, TheRoomStandsWithSeventeenToolsOnSevenPages) {
    EXPECT_EQ(m_game->getChildByTag(GameScene::kMakeupTag), m_form);
    for (int type : kTools) {
        ItemBase* tool = m_form->getItem(type);
        ASSERT_NE(tool, nullptr) << type;
        EXPECT_EQ(tool->getIcon()->getTag(), type);
        // The home x counted in page widths: a tool at 2.5 widths lies on page 2, and anything
        // from 0 up to but not including 7 is on one of the seven pages.
        const float page = tool->getHomePosition().x / GameForm::kPageWidth;
        EXPECT_GE(page, 0.0f) << type;
        EXPECT_LT(page, 7.0f) << type;
    }
    EXPECT_EQ(m_form->getItem(36), nullptr);
    EXPECT_EQ(dot(0), "res/common/common_daojulan_xia_yeshu01.png");
    EXPECT_EQ(dot(6), "res/common/common_daojulan_xia_yeshu02.png");
    EXPECT_FALSE(m_form->getSubMenuPanel()->isVisible());
    EXPECT_FALSE(areas().empty()) << "the face areas are on her";
}

TEST_F(MakeupFormTest, ArrowsStepThroughSevenPagesKeepingThePaintAndTheLastOpensTheCompletion) {
    const float start = barX();
    const std::map<const Monster*, int> before = areas();
    auto* left = findIn(m_form->getMenu(), "Button_left");
    // Starting on page 0, six presses reach page 6. After each slide the bar must stand whole page
    // widths left of its start, two widths after the second press, so a slide that stops short is
    // noticed.
    for (int page = 1; page < MakeupForm::kPages; ++page) {
        m_form->RightBtnCallBackFunc();
        support::runFrames(19);
        EXPECT_EQ(m_form->getCurrentPage(), page);
        EXPECT_NEAR(barX(), start - GameForm::kPageWidth * static_cast<float>(page), 1e-2f);
        EXPECT_EQ(dot(page), "res/common/common_daojulan_xia_yeshu01.png");
    }
    EXPECT_TRUE(left->isVisible());
    support::LogCapture log;
    m_form->RightBtnCallBackFunc();
    support::runFrames(20);
    EXPECT_EQ(m_form->getCurrentPage(), 6) << "the last page stays";
    // Either outcome passes: the log says the completion form is not built, or the form is found
    // under its window id.
    EXPECT_TRUE(log.contains("WellDoneForm not built yet") || UIManager::instance()->findForm(WND_WELLDONE));
    for (int page = 5; page >= 0; --page) {
        m_form->LeftBtnCallBackFunc();
        support::runFrames(19);
        EXPECT_EQ(m_form->getCurrentPage(), page);
    }
    EXPECT_NEAR(barX(), start, 1e-2f);
    EXPECT_FALSE(left->isVisible());
    // One press beyond the first page, which must leave the page number at 0 instead of making it
    // negative.
    m_form->LeftBtnCallBackFunc();
    EXPECT_EQ(m_form->getCurrentPage(), 0);
    EXPECT_EQ(areas(), before) << "paging leaves the face as it is";
}

TEST_F(MakeupFormTest, ASwipeOverTheBarTurnsOnePagePerTouch) {
    const engine::Vec2 on = m_form->getToolBar()->convertToWorldSpace({100.0f, 20.0f});
    press(on);
    // Two moves in the same direction within one touch, 120 points in all. A bar that turned for
    // each move would end on page 2.
    move(on + engine::Vec2{-60.0f, 0.0f});
    move(on + engine::Vec2{-120.0f, 0.0f});
    release(on + engine::Vec2{-120.0f, 0.0f});
    EXPECT_EQ(m_form->getCurrentPage(), 1);
}

TEST_F(MakeupFormTest, TheResultsUnlockTheDressUpRoomAndAFreshStartBuildsOneSetOfToolsAndAreas) {
    const std::map<const Monster*, int> first = areas();
    ASSERT_FALSE(first.empty());
    const float start = barX();
    // Leaves page 0 first, so that finding page 0 and the old bar position later proves a reset.
    m_form->RightBtnCallBackFunc();
    support::runFrames(20);
    // Two rounds, because a restart that leaves something behind adds to it each time.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        openResults();
        EXPECT_TRUE(m_player->m_dressLock);
        EXPECT_EQ(m_form->getCurrentPage(), GameForm::kResultsPage);
        EXPECT_FALSE(findIn(m_form, "Panel_root")->isVisible());
        m_form->RightBtnCallBackFunc();
        EXPECT_EQ(m_form->getCurrentPage(), GameForm::kResultsPage) << "paging has ended";

        MenuControl* bar = m_form->getMenu();
        // The button has to be showing for the tap, which is sent as a touch at its world
        // position.
        bar->setToMakeupBtnVisible(true);
        tap(findIn(bar, "Button_tomakeup")->convertToWorldSpaceAR(engine::Vec2{}));
        support::runFrames(40);
        ASSERT_EQ(m_game->getGameForm(), m_form) << "the same form, reused";
        EXPECT_EQ(m_form->getChildByTag(GameForm::kResultsTag), nullptr) << "the room bar took the results away";
        EXPECT_TRUE(findIn(m_form, "Panel_root")->isVisible());
        EXPECT_EQ(m_form->getCurrentPage(), 0);
        EXPECT_NEAR(barX(), start, 1e-2f);
        EXPECT_TRUE(findIn(m_form->getMenu(), "Button_right")->isVisible());

        std::map<const Monster*, int> now = areas();
        // Equal sizes mean that no record was lost or added; the counts below then rule out a
        // second target on the same record.
        EXPECT_EQ(now.size(), first.size());
        for (const auto& [record, count] : now) {
            EXPECT_EQ(count, 1) << "one of each face area";
        }
        int tools = 0;
        for (engine::Node* child : m_form->getChildren()) {
            // The tools are direct children of the form, so a set left over from the last start
            // would bring the count to 34.
            tools += dynamic_cast<ItemBase*>(child) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(tools, 17) << "one of each tool";
        for (MonsterBase* target : targetsOnCustomer()) {
            for (int type : target->getMonster()->m_itemType) {
                ItemBase* tool = m_form->getItem(type);
                ASSERT_NE(tool, nullptr);
                const auto& list = tool->getMonsters();
                // The search is for the very same pointer, so a tool that still held the areas of
                // the previous start would fail here.
                EXPECT_NE(std::find(list.begin(), list.end(), target), list.end())
                    << "the new tools act on the new areas";
            }
        }
    }
}
