#include "GUI/Reward/UIAchievement.h"

#include "GUI/Form/UIFactory.h"
#include "GUI/House/SelectForm.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"

#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class UIAchievementTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (int n = 1; n <= 22; ++n) {
            clearKeys({("Achievement_stute" + std::to_string(n)).c_str()});
        }
        for (int t = 1; t <= 10; ++t) {
            clearKeys({("Achievement" + std::to_string(t)).c_str()});
        }
        clearKeys({"MakeupLock", "DressLock", "CameraLock", "TotalGoldSum"});
        srand48(5);
    }

    // Counters by type and collected achievements, as a save holds them.
    static void save(const std::map<int, int>& counters, const std::vector<int>& collected) {
        engine::SettingsStore& store = engine::SettingsStore::instance();
        for (const auto& [type, value] : counters) {
            store.setInt("Achievement" + std::to_string(type), value);
        }
        for (int id : collected) {
            store.setInt("Achievement_stute" + std::to_string(id), 1);
        }
    }

    // The form on the running scene with its list built.
    UIAchievement* openList() {
        auto* form = dynamic_cast<UIAchievement*>(UIFactory::instance()->showAchievementForm());
        if (form != nullptr) {
            m_scene->addChild(form, 1);
            support::runFrames(60);
        }
        return form;
    }

    static engine::Node* row(UIAchievement* form, int i) { return form->getRowButtons().at(i)->getParent(); }
    static std::string pick(UIAchievement* form, int i) {
        return static_cast<engine::ui::Button*>(form->getRowButtons().at(i))->getNormalTextureName();
    }
    static std::string atlas(engine::Node* root, const char* name) {
        return findIn<engine::ui::TextAtlas>(root, name)->getString();
    }
};

std::vector<int> ids(std::initializer_list<int> first, int from, int to, std::initializer_list<int> skip,
                     std::initializer_list<int> last) {
    std::vector<int> order(first);
    for (int id = from; id <= to; ++id) {
        if (std::find(skip.begin(), skip.end(), id) == skip.end()) {
            order.push_back(id);
        }
    }
    order.insert(order.end(), last);
    return order;
}

} // namespace

// Collectable achievements first, then the open ones, then the collected ones, each in id order; a collected one
// stays listed, last, even when an edited save has put its counter below the requirement again.
TEST_F(UIAchievementTest, DisplayOrder) {
    struct Case {
        const char* name;
        std::map<int, int> counters;
        std::vector<int> collected;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"all open", {}, {}, ids({}, 8, 22, {}, {})},
        {"one complete", {{6, 1}}, {}, ids({11}, 8, 22, {11}, {})},
        {"one collected", {{6, 1}}, {11}, ids({}, 8, 22, {11}, {11})},
        {"collected and no longer complete", {{6, 0}}, {11}, ids({}, 8, 22, {11}, {11})},
        {"a mix", {{1, 2}, {6, 5}}, {8}, ids({11, 12}, 9, 22, {11, 12}, {8})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        save(c.counters, c.collected);
        UIAchievement* form = openList();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->getDisplayOrder(), c.order);
        ASSERT_EQ(form->getRowButtons().size(), c.order.size());
        form->removeFromParent();
    }
}

// Each row shows its achievement: the icon, the reward, the progress capped at 100 and the pick button of its
// state, which only a collectable row lets the player press.
TEST_F(UIAchievementTest, RowsShowTheirAchievement) {
    save({{6, 30}, {1, 1}}, {14});
    UIAchievement* form = openList();
    ASSERT_NE(form, nullptr);
    // 11, 12, 13 complete (counter 30 of 1, 5, 20); 8 is at 1 of 2; 14 collected, last.
    ASSERT_EQ(form->getDisplayOrder().front(), 11);
    engine::Node* first = row(form, 0);
    EXPECT_EQ(findIn<engine::ui::ImageView>(first, "Image_icon")->getTextureName(), "res/achievement/ach_icon_11.png");
    EXPECT_EQ(atlas(first, "AtlasLabel_1"), "40");
    EXPECT_EQ(atlas(first, "AtlasLabel_bai"), "100");
    EXPECT_FLOAT_EQ(findIn<engine::ui::LoadingBar>(first, "LoadingBar_1")->getPercent(), 100.0f);
    EXPECT_EQ(pick(form, 0), "res/common/common_button_pick.png");
    EXPECT_TRUE(form->getRowButtons()[0]->isTouchEnabled());

    engine::Node* eight = row(form, 3);
    EXPECT_EQ(atlas(eight, "AtlasLabel_bai"), "50");
    EXPECT_EQ(atlas(eight, "atl_num"), "2");
    EXPECT_TRUE(findIn(eight, "atl_num")->isVisible());
    EXPECT_EQ(pick(form, 3), "res/common/common_button_hui_pick.png");
    EXPECT_FALSE(form->getRowButtons()[3]->isTouchEnabled());

    EXPECT_EQ(pick(form, 14), "res/common/common_button_hui_pickde.png");
    EXPECT_FALSE(form->getRowButtons()[14]->isTouchEnabled());

    // While rooms are locked, a first row also shows the message of the row three places down.
    EXPECT_FALSE(findIn(first, "message_0")->isVisible());
    EXPECT_EQ(findIn<engine::ui::ImageView>(first, "message_0_1")->getTextureName(), "res/achievement/ach_text_11.png");
    EXPECT_EQ(findIn<engine::ui::ImageView>(first, "message_0_2")->getTextureName(), "res/achievement/ach_text_8.png");
    EXPECT_EQ(findIn<engine::ui::ImageView>(eight, "message_0")->getTextureName(), "res/achievement/ach_text_8.png");
}

// Collecting pays the reward once through the coins' flight, marks the achievement collected and turns its
// button; the back key waits for the flight, and the row is last when the list opens again.
TEST_F(UIAchievementTest, CollectingPaysOnceAndMovesTheRowToTheEnd) {
    save({{1, 2}}, {});
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setInt("TotalGoldSum", 300);
    m_player->readTotalGoldSum();
    UIAchievement* form = openList();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->getDisplayOrder().front(), 8);
    engine::ui::Widget* button = form->getRowButtons()[0];
    tap(button->getWorldPosition());
    support::runFrames(30);
    EXPECT_EQ(store.getInt("Achievement_stute8", 0), 1);
    EXPECT_EQ(store.getInt("Daoju_fan", -1), 0);
    EXPECT_NE(form->getChildByTag(333), nullptr);
    EXPECT_EQ(m_player->m_gold, 300) << "paid at the last coin";
    EXPECT_EQ(pick(form, 0), "res/common/common_button_hui_pickde.png");
    EXPECT_FALSE(button->isTouchEnabled());

    support::runFrames(5 * 60);
    EXPECT_EQ(m_player->m_gold, 350);
    EXPECT_EQ(store.getInt("TotalGoldSum", 0), 350);
    EXPECT_EQ(atlas(form, "AtlasLabel_value"), "350");
    EXPECT_EQ(form->getChildByTag(333), nullptr);
    EXPECT_EQ(store.getInt("Daoju_fan", -1), 1);
    tap(button->getWorldPosition());
    support::runFrames(5 * 60);
    EXPECT_EQ(m_player->m_gold, 350);

    std::vector<int> told;
    engine::NotificationCenter::instance().subscribe(this, "TOTAL_GLOB", [&told](engine::RefCounted* object) {
        told.push_back(dynamic_cast<engine::IntegerBox*>(object)->getValue());
    });
    tap(findIn<engine::ui::Widget>(form, "Image_close")->getWorldPosition());
    support::runFrames(2);
    EXPECT_EQ(find(WND_ACHIEVEMENT), nullptr);
    EXPECT_EQ(told, std::vector<int>{350});
    EXPECT_FALSE(m_player->m_removeAchievementForm);

    form = openList();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getDisplayOrder().back(), 8);
}

TEST_F(UIAchievementTest, GoldAbove99999ShowsTheCapWithAPlus) {
    for (const auto& [gold, shown, plus] : {std::tuple{99999, "99999", false}, std::tuple{100000, "99999", true}}) {
        m_player->m_gold = gold;
        UIAchievement* form = openList();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(atlas(form, "AtlasLabel_value"), shown);
        EXPECT_EQ(findIn(form, "Image_plus")->isVisible(), plus);
        form->removeFromParent();
    }
}

// A mini-game won while the list is open pays on the hub: the list closes and tells the hub the gold.
TEST_F(UIAchievementTest, RemoveNotificationClosesTheList) {
    UIAchievement* form = openList();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(m_player->m_removeAchievementForm);
    int told = 0;
    engine::NotificationCenter::instance().subscribe(this, "UPDATE_TIP", [&told](engine::RefCounted*) { ++told; });
    engine::NotificationCenter::instance().post("REMOVE_UIAchievement");
    EXPECT_EQ(find(WND_ACHIEVEMENT), nullptr);
    EXPECT_EQ(told, 1);
}

// The hub's achievements button opens the list over the hub; its red dot counts what can be collected.
TEST_F(UIAchievementTest, TheHubButtonOpensTheListAndTheDotCountsWhatIsDue) {
    save({{6, 5}}, {11});
    showScene(SCENE_SELECT);
    support::runFrames(40);
    Form* hub = find(WND_SELECT);
    ASSERT_NE(hub, nullptr);
    engine::Node* button = findIn(hub, "Button_cheng");
    EXPECT_TRUE(findIn(button, "Image_dot")->isVisible());
    EXPECT_EQ(atlas(button, "AtlasLabel_sum"), "1"); // 12; 11 is collected
    tap(static_cast<engine::ui::Widget*>(button)->getWorldPosition());
    support::runFrames(60);
    auto* form = dynamic_cast<UIAchievement*>(find(WND_ACHIEVEMENT));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getParent(), engine::Stage::instance().getRunningScene());
    tap(form->getRowButtons()[0]->getWorldPosition());
    support::runFrames(5 * 60);
    tap(findIn<engine::ui::Widget>(form, "Image_close")->getWorldPosition());
    support::runFrames(2);
    EXPECT_FALSE(findIn(button, "Image_dot")->isVisible());
}

// A table that lacks most achievements lists the ones it has; a first row whose partner three places down is
// missing shows its own message alone.
TEST_F(UIAchievementTest, AShortTableListsWhatItHas) {
    rapidjson::Document table;
    table.Parse(
        R"([{"Sorting": 8, "Ac_Type": 1, "Requirement": 2, "Reward": 50, "Icon": "res/achievement/ach_icon_8.png",
                     "Image": "res/achievement/ach_text_8.png", "Image_cn": "res/achievement/ach_text_8_cn.png"},
                    {"Sorting": 9, "Ac_Type": 1, "Requirement": 5, "Reward": 100, "Icon": "res/achievement/ach_icon_9.png",
                     "Image": "res/achievement/ach_text_9.png", "Image_cn": "res/achievement/ach_text_9_cn.png"}])");
    m_player->m_achievementDataList.init(table);
    support::LogCapture log;
    UIAchievement* form = openList();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getDisplayOrder(), (std::vector<int>{8, 9}));
    EXPECT_TRUE(log.contains("UIAchievement: achievement 10 is not in the table; it is not listed"));
    engine::Node* first = row(form, 0);
    EXPECT_EQ(findIn<engine::ui::ImageView>(first, "message_0_1")->getTextureName(), "res/achievement/ach_text_8.png");
    EXPECT_EQ(findIn<engine::ui::ImageView>(first, "message_0_2")->getTextureName(), "");
}
