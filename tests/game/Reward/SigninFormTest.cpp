#include "GUI/Reward/SigninForm.h"

#include "App/GameApplication.h"
#include "GUI/House/SelectForm.h"
#include "support/GameTest.h"

#include "engine/core/Clock.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <string>

namespace {

constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kFirstMorning = 1767000000; // 29 December 2025, 09:20 UTC

class SigninFormTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        clearKeys({"SigninDays", "SigninDate", "IsGetSigninDays1", "IsGetSigninDays2", "TIME_DAY", "TIME_JILU",
                   "MakeupLock", "DressLock", "CameraLock", "IsShowBAOXIANG", "TotalGoldSum"});
        srand48(5);
    }
    void TearDown() override {
        engine::Clock::instance().setReal();
        GameTest::TearDown();
    }

    // A launch of the game at `now` that goes from the home screen into the hub, as a player starts playing.
    SelectForm* launchIntoHub(int64_t now) {
        showScene(SCENE_NONE);
        engine::Stage::instance().replace(engine::Scene::create());
        support::runFrames(2);
        engine::Clock::instance().setFixed(now);
        EntityMgr::instance()->clearPlayer();
        m_player = EntityMgr::instance()->createPlayer();
        GameApplication::countLaunchDay(now);
        m_player->m_fromHome = true;
        showScene(SCENE_SELECT);
        support::runFrames(40); // the board has bulged in
        return dynamic_cast<SelectForm*>(find(WND_SELECT));
    }

    void tapNode(engine::Node* root, const std::string& name, int frames = 40) {
        auto* widget = findIn<engine::ui::Widget>(root, name);
        ASSERT_NE(widget, nullptr) << name;
        tap(widget->getWorldPosition());
        support::runFrames(frames);
    }
    static int stored(const char* key) { return engine::SettingsStore::instance().getInt(key, -1); }
    static bool touchable(Form* form, const char* name) {
        return findIn<engine::ui::Widget>(form, name)->isTouchEnabled();
    }
    // What the day's label says: the text of days 1 to 6, the picture of day 7.
    static std::string label(Form* form, int day) {
        if (day == 7) {
            return findIn<engine::ui::ImageView>(form, "Text_7")->getTextureName();
        }
        return findIn<engine::ui::Text>(form, "Text_" + std::to_string(day))->getString();
    }
};

} // namespace

// One player over many launches, each from the home screen into the hub: the launch bookkeeping counts the day,
// the hub decides whether the sign-in opens, the day due is marked, collecting gives its gift and closing leads
// to the role choice.
TEST_F(SigninFormTest, LaunchDays) {
    struct Launch {
        const char* name;
        int64_t now;
        int dueDay; // 0: nothing is due and the role choice greets the player
        int gift;
        bool chest1;
        bool chest2;
    };
    const Launch launches[] = {
        {"first day", kFirstMorning, 1, 117, false, false},
        {"same evening", kFirstMorning + 10 * 3600, 0, 0, false, false},
        {"next day", kFirstMorning + kDay, 2, 160, false, false},
        {"days skipped", kFirstMorning + 4 * kDay, 3, 295, true, false},
        {"clock set back a day", kFirstMorning + 3 * kDay, 4, 224, true, false},
        {"fifth", kFirstMorning + 5 * kDay, 5, 138, true, false},
        {"sixth", kFirstMorning + 6 * kDay, 6, 169, true, false},
        {"seventh", kFirstMorning + 7 * kDay, 7, 189, true, true},
        {"all collected", kFirstMorning + 8 * kDay, 0, 0, false, false},
    };
    int days = 0;
    for (const Launch& launch : launches) {
        SCOPED_TRACE(launch.name);
        ASSERT_NE(launchIntoHub(launch.now), nullptr);
        Form* form = find(WND_SIGNIN);
        if (launch.dueDay == 0) {
            EXPECT_EQ(form, nullptr);
            EXPECT_NE(find(WND_CHOOSECOLOR), nullptr);
            continue;
        }
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(find(WND_CHOOSECOLOR), nullptr);
        EXPECT_EQ(label(form, launch.dueDay), launch.dueDay == 7 ? "res/signin/signin_today.png" : "Today");
        EXPECT_TRUE(touchable(form, "Button_get"));
        EXPECT_TRUE(m_player->m_signInAvailable);

        tapNode(form, "Button_get");
        EXPECT_NE(find(WND_CONGRATULATION), nullptr) << "the gift is shown";
        support::runFrames(3 * 60); // the congratulation closes itself
        ++days;
        EXPECT_EQ(stored("SigninDays"), days);
        EXPECT_EQ(stored("SigninDate"), launch.now);
        EXPECT_TRUE(m_player->GetSubMenuItemStatusByID(launch.gift));
        EXPECT_TRUE(findIn(form, "Image_duihao" + std::to_string(days))->isVisible());
        EXPECT_FALSE(touchable(form, "Button_get"));
        EXPECT_FLOAT_EQ(findIn<engine::ui::LoadingBar>(form, "LoadingBar_1")->getPercent(),
                        static_cast<float>(days * 100 / 7));
        EXPECT_EQ(touchable(form, "Image_gold1"), launch.chest1);
        EXPECT_EQ(touchable(form, "Image_gold2"), launch.chest2);

        tapNode(form, "Button_get"); // a second collection the same day gives nothing
        EXPECT_EQ(stored("SigninDays"), days);

        tapNode(form, "Image_close");
        EXPECT_EQ(find(WND_SIGNIN), nullptr);
        EXPECT_NE(find(WND_CHOOSECOLOR), nullptr);
    }
    EXPECT_EQ(stored("TIME_DAY"), 8);
}

// The chest pays through the hub's gold flight; while the coins fly the back key must not reach the leave box.
TEST_F(SigninFormTest, AChestPaysItsGoldOnceWhileTheBackKeyWaits) {
    struct Case {
        int daysBefore; // the collection of this launch makes one more
        const char* chest;
        const char* claimed;
        int gold;
    };
    for (const Case& c :
         {Case{2, "Image_gold1", "IsGetSigninDays1", 1000}, Case{6, "Image_gold2", "IsGetSigninDays2", 3000}}) {
        SCOPED_TRACE(c.chest);
        engine::SettingsStore& store = engine::SettingsStore::instance();
        store.setInt("SigninDays", c.daysBefore);
        store.setInt("SigninDate", static_cast<int>(kFirstMorning - kDay));
        store.setBool("IsGetSigninDays1", c.daysBefore == 6);
        SelectForm* hub = launchIntoHub(kFirstMorning);
        ASSERT_NE(hub, nullptr);
        m_player->m_gold = 200;
        m_player->saveTotalGoldSum();
        Form* form = find(WND_SIGNIN);
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(touchable(form, c.chest));
        tapNode(form, "Button_get", 3 * 60);
        ASSERT_TRUE(touchable(form, c.chest));

        tapNode(form, c.chest, 60);
        EXPECT_TRUE(store.getBool(c.claimed, false));
        EXPECT_FALSE(touchable(form, c.chest));
        EXPECT_EQ(stored("Daoju_fan"), 0);
        pressBack();
        support::runFrames(2);
        EXPECT_EQ(find(WND_MESSAGEBOX), nullptr) << "no leave box while the coins fly";
        EXPECT_EQ(m_player->m_gold, 200);

        support::runFrames(5 * 60);
        EXPECT_EQ(m_player->m_gold, 200 + c.gold);
        EXPECT_EQ(stored("TotalGoldSum"), 200 + c.gold);
        EXPECT_EQ(stored("Daoju_fan"), 1);
        tapNode(form, c.chest, 5 * 60);
        EXPECT_EQ(m_player->m_gold, 200 + c.gold) << "a chest pays once";
    }
}

// From the hub's own button the sign-in only closes; the red dot follows what is still due.
TEST_F(SigninFormTest, FromTheHubButtonClosingLeavesTheHubAsItWas) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setInt("SigninDays", 7); // the arrival greets with the role choice, which is closed
    SelectForm* hub = launchIntoHub(kFirstMorning);
    ASSERT_NE(hub, nullptr);
    tapNode(find(WND_CHOOSECOLOR), "Image_close", 100);
    ASSERT_EQ(find(WND_CHOOSECOLOR), nullptr);
    store.setInt("SigninDays", 2);
    store.setInt("SigninDate", static_cast<int>(kFirstMorning - kDay));

    tapNode(hub, "Button_signin");
    Form* form = find(WND_SIGNIN);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(label(form, 3), "Today");
    tapNode(form, "Button_get", 3 * 60);
    tapNode(form, "Image_close");
    EXPECT_EQ(find(WND_SIGNIN), nullptr);
    EXPECT_EQ(find(WND_CHOOSECOLOR), nullptr);
    EXPECT_FALSE(findIn(findIn(hub, "Button_signin"), "Image_dot")->isVisible());
    EXPECT_EQ(stored("SigninDays"), 3);
}
