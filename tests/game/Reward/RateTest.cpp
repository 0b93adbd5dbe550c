/*
 * Tests the rating form reached from the hub's icon: tapping Img_Get pays 50 gold, hides the icon
 * and asks the host to open the rating page, while closing pays nothing. A recording host stands
 * in for the platform and keeps the names of the calls it gets. Both tests start from the hub
 * scene with the stored rating keys cleared and open the form through openRate().
 */
#include "GUI/Reward/Rate.h"

#include "GUI/House/SelectForm.h"
#include "support/GameTest.h"
#include "support/RecordingHost.h"

#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "host/HostBridge.h"

#include <algorithm>

namespace {

class RateTest : public support::GameTest {
protected:
    // The keys and the host's answer are in place before the scene is shown, so the hub is built
    // from a known, unpaid state with its icon visible.
    void SetUp() override {
        GameTest::SetUp();
        clearKeys({"ifrate", "rateclose"});
        m_host.answers["isShowRate"] = true;
        host::HostBridge::instance().setHost(&m_host);
        showScene(SCENE_SELECT);
        support::runFrames(30);
        m_hub = find(WND_SELECT);
    }
    void TearDown() override {
        // The recording host is a member of this fixture, so the bridge must let go of it before
        // the fixture is destroyed.
        host::HostBridge::instance().setHost(nullptr);
        GameTest::TearDown();
    }
    // The hub's rating icon opens the form half a second after the tap.
    Form* openRate() {
        tap(findIn<engine::ui::Widget>(m_hub, "Img_Rate")->getWorldPosition());
        support::runFrames(60);
        return find(WND_RATE);
    }

    RecordingHost m_host;
    Form* m_hub = nullptr;
};

} // namespace

TEST_F(RateTest, GetPaysFiftyOnceHidesTheIconOpensTheRatingPageAndCloses) {
    ASSERT_NE(m_hub, nullptr);
    ASSERT_TRUE(findIn(m_hub, "Img_Rate")->isVisible());
    Form* rate = openRate();
    ASSERT_NE(rate, nullptr);
    // Set after the form is open, so the payment has a known base: 300 + 50 = 350.
    m_player->m_gold = 300;
    tap(findIn<engine::ui::Widget>(rate, "Img_Get")->getWorldPosition());
    support::runFrames(2);
    EXPECT_EQ(m_player->m_gold, 350);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("TotalGoldSum", 0), 350);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("ifrate", 0), 1);
    EXPECT_FALSE(findIn(m_hub, "Img_Rate")->isVisible());
    support::runFrames(10);
    EXPECT_EQ(std::count(m_host.calls.begin(), m_host.calls.end(), "comment()"), 1);
    EXPECT_EQ(find(WND_RATE), rate);
    // The form is still there 12 frames after the tap and gone after 132. The gold is checked
    // again afterwards, so closing must not pay a second time.
    support::runFrames(120);
    EXPECT_EQ(find(WND_RATE), nullptr) << "it closes by itself 2 s after the tap";
    EXPECT_EQ(m_player->m_gold, 350);
}

TEST_F(RateTest, CloseLeavesWithoutPaying) {
    ASSERT_NE(m_hub, nullptr);
    Form* rate = openRate();
    ASSERT_NE(rate, nullptr);
    const int gold = m_player->m_gold;
    tap(findIn<engine::ui::Widget>(rate, "Btn_Close")->getWorldPosition());
    support::runFrames(20);
    EXPECT_EQ(find(WND_RATE), nullptr);
    EXPECT_EQ(m_player->m_gold, gold);
    // The key becomes 1 only with the payment, so a plain close leaves it at 0 and the form can
    // still be created.
    EXPECT_EQ(engine::SettingsStore::instance().getInt("ifrate", 0), 0);
    EXPECT_NE(Rate::create(), nullptr) << "and can open again";
}
