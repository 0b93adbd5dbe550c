/*
 * Checks the card that announces completed achievements: which ones it marks as shown, where a tap
 * on it leads, and how it goes away. The settings store carries the state, with progress under a
 * key for the achievement's type and the shown and collected marks under keys for its number. A
 * test therefore writes progress first and opens the card afterwards, as the marks are set on
 * opening.
 */
#include "GUI/Game/UIComplete.h"

#include "GUI/Form/UIFactory.h"
#include "support/GameTest.h"

namespace {

class UICompleteTest : public support::GameTest {
protected:
    // The store can hold values from earlier play, so the marks of achievements 1 to 22 and the
    // progress of types 1 to 12 are cleared before each test.
    void SetUp() override {
        GameTest::SetUp();
        for (int n = 1; n <= 22; ++n) {
            clearKeys(
                {("Achievement_show" + std::to_string(n)).c_str(), ("Achievement_stute" + std::to_string(n)).c_str()});
        }
        for (int type = 1; type <= 12; ++type) {
            clearKeys({("Achievement" + std::to_string(type)).c_str()});
        }
    }
    // Gives null if the factory returns no card; otherwise the card is already in the scene.
    UIComplete* openComplete() {
        auto* form = dynamic_cast<UIComplete*>(UIFactory::instance()->showCompleteForm());
        if (form) {
            m_scene->addChild(form, 20);
        }
        return form;
    }
    // Progress belongs to the type, so achievements of one type share the value written here. An
    // `extra` of 0 just meets the requirement, and -1 stays one short of it.
    static void reach(int sorting, int extra) {
        const AchievementData* record =
            EntityMgr::instance()->createPlayer()->m_achievementDataList.getAchievementDataByID(sorting);
        ASSERT_NE(record, nullptr) << sorting;
        engine::SettingsStore::instance().setInt("Achievement" + std::to_string(record->m_acType),
                                                 record->m_requirement + extra);
    }
    // A missing mark reads as 0, the same as not announced.
    static int shown(int sorting) {
        return engine::SettingsStore::instance().getInt("Achievement_show" + std::to_string(sorting), 0);
    }
};

} // namespace

// Every complete achievement whose gold is still to collect is announced, also one announced before; one
// collected or not yet reached is not; 1 to 7 are not the card's.
TEST_F(UICompleteTest, ItAnnouncesTheCompleteUncollectedAchievements) {
    reach(8, 0);
    reach(12, 3);
    engine::SettingsStore::instance().setInt("Achievement_show12", 1);
    reach(14, 0);
    engine::SettingsStore::instance().setInt("Achievement_stute14", 1);
    reach(16, -1);
    reach(2, 0);
    // No frame is run before the checks, so the marks must be set by the time the card is open.
    ASSERT_NE(openComplete(), nullptr);
    EXPECT_EQ(shown(8), 1);
    EXPECT_EQ(shown(12), 1);
    EXPECT_EQ(shown(14), 0) << "collected";
    EXPECT_EQ(shown(16), 0) << "not reached";
    EXPECT_EQ(shown(2), 0) << "not the card's";
}

TEST_F(UICompleteTest, ATapOpensTheAchievementsWhichTakeTheCardAway) {
    showScene(SCENE_HOME); // the achievements go to the scene the game shows
    Form* form = UIFactory::instance()->showCompleteForm();
    ASSERT_NE(form, nullptr);
    engine::Stage::instance().getRunningScene()->addChild(form, 20);
    // Lets the card finish appearing before its picture's position is read for the tap.
    support::runFrames(30);
    tap(findIn(form, "Image_1")->convertToWorldSpaceAR(engine::Vec2{}));
    support::runFrames(1);
    EXPECT_NE(find(WND_ACHIEVEMENT), nullptr);
    EXPECT_EQ(find(WND_COMPLETE), nullptr);
}

TEST_F(UICompleteTest, CloseShrinksAwayAndReopensTheHouseChoice) {
    UIComplete* form = openComplete();
    ASSERT_NE(form, nullptr);
    support::runFrames(30);
    int reopened = 0;
    engine::NotificationCenter::instance().subscribe(this, "ENotify_Reopenhouseselect",
                                                     [&reopened](engine::RefCounted*) { ++reopened; });
    tap(findIn(form, "Button_1")->convertToWorldSpaceAR(engine::Vec2{}));
    // Half of the shrinking: the card must still be there and the notice not yet sent. The 32
    // frames further down take it past 60.
    support::runFrames(30);
    EXPECT_NE(find(WND_COMPLETE), nullptr) << "it shrinks for 1.0";
    EXPECT_EQ(reopened, 0);
    support::runFrames(32);
    EXPECT_EQ(find(WND_COMPLETE), nullptr);
    // Exactly one notice, sent at the end of the shrinking and not at the tap.
    EXPECT_EQ(reopened, 1);

    // Over the hub, the card's picture opens the achievements list, which takes the card away.
    showScene(SCENE_SELECT);
    form = dynamic_cast<UIComplete*>(UIFactory::instance()->showCompleteForm());
    ASSERT_NE(form, nullptr);
    engine::Stage::instance().getRunningScene()->addChild(form, 20);
    support::runFrames(30);
    tap(findIn(form, "Image_1")->convertToWorldSpaceAR(engine::Vec2{}));
    support::runFrames(2);
    Form* achievements = find(WND_ACHIEVEMENT);
    ASSERT_NE(achievements, nullptr);
    // The list must hang on the scene now running, which showScene has changed since the test
    // began.
    EXPECT_EQ(achievements->getParent(), engine::Stage::instance().getRunningScene());
    EXPECT_EQ(find(WND_COMPLETE), nullptr);
}

TEST_F(UICompleteTest, TheAchievementsFormTakesItAway) {
    ASSERT_NE(openComplete(), nullptr);
    engine::NotificationCenter::instance().post("REMOVE_COMMPLT");
    support::runFrames(1);
    EXPECT_EQ(find(WND_COMPLETE), nullptr);
    engine::NotificationCenter::instance().post("REMOVE_COMMPLT"); // no card, no observer left
}
