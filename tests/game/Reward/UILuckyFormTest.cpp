/*
 * Checks the lucky draw from the choice of a prize to its handover to the hub. Two tests call
 * results() directly and read getPrizes(), so no time has to pass; the others pick a card or close
 * the form, run frames and compare the notifications posted. What has been won lives in the
 * settings ("luckyOne", "count" and a key per lucky id) and in the player's item status, and
 * nothingWon() must reset all of it before a case starts.
 */
#include "GUI/Reward/UILuckyForm.h"

#include "support/GameTest.h"

#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/core/RefCounted.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// The lucky prizes of the content: lucky id n gives the sub-menu item kItems[n - 1].
constexpr int kItems[12] = {12, 20, 106, 34, 115, 125, 140, 154, 188, 163, 205, 227};

class UILuckyFormTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        nothingWon();
        showScene(SCENE_SELECT);
        // A post is kept as its name and value, as in "Daoju_lucky 12", with -1 when it carries no
        // integer. The lambda copies name because the loop variable is gone by the time it runs.
        // No test expects GAME_ZHONG_GLOB, so a stray one breaks the exact comparisons.
        for (const char* name : {"Glob_lucky", "Daoju_lucky", "GAME_ZHONG_GLOB"}) {
            engine::NotificationCenter::instance().subscribe(this, name, [this, name](engine::RefCounted* object) {
                auto* value = dynamic_cast<engine::IntegerBox*>(object);
                m_posts.push_back(std::string(name) + " " + std::to_string(value ? value->getValue() : -1));
            });
        }
    }

    // No prize recorded or owned, no draw made yet, the same draws every time.
    void nothingWon() {
        clearKeys({"luckyOne", "count"});
        for (int n = 1; n <= 12; ++n) {
            clearKeys({("lucky" + std::to_string(n)).c_str()});
            m_player->SetSubMenuItemStatusByID(kItems[n - 1], false);
        }
        // Reseeding here, not just in SetUp, starts each case of a loop from the same numbers,
        // however many draws the case before it made.
        srand48(5);
        engine::Random::instance().seed(5);
    }

    UILuckyForm* openDraw() {
        UILuckyForm* form = UILuckyForm::createInst();
        if (form != nullptr) {
            engine::Stage::instance().getRunningScene()->addChild(form, 20);
            support::runFrames(2);
        }
        return form;
    }
    // The stored value is the id itself, so record(3) sets "lucky3" to 3, the same form the reveal
    // leaves for prize 1.
    static void record(int luckyId) {
        engine::SettingsStore::instance().setInt("lucky" + std::to_string(luckyId), luckyId);
    }

    std::vector<std::string> m_posts;
};

} // namespace

// While "luckyOne" is unset the draw gives the lowest lucky id still free. With id 1 recorded and
// item 20, which is id 2, owned, that is id 3, item 106. With all twelve recorded it falls back to
// gold.
TEST_F(UILuckyFormTest, TheFirstDrawGivesTheFirstLuckyItemNeitherRecordedNorOwned) {
    struct Case {
        const char* name;
        std::vector<int> recorded;
        std::vector<int> owned;
        int kind;
        int item; // the item, for an item prize
    };
    const std::vector<Case> cases = {
        {"nothing won yet", {}, {}, UILuckyForm::kPrizeItem, 12},
        {"recorded and owned are skipped", {1}, {20}, UILuckyForm::kPrizeItem, 106},
        {"the last prize too", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}, UILuckyForm::kPrizeItem, 227},
        {"gold when nothing is left", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, UILuckyForm::kPrizeGold, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nothingWon();
        for (int id : c.recorded) {
            record(id);
        }
        for (int item : c.owned) {
            m_player->SetSubMenuItemStatusByID(item, true);
        }
        UILuckyForm* form = openDraw();
        ASSERT_NE(form, nullptr);
        form->results();
        ASSERT_EQ(form->getPrizes().size(), 1u);
        const UILuckyForm::Prize& prize = form->getPrizes()[0];
        EXPECT_EQ(prize.kind, c.kind);
        if (c.kind == UILuckyForm::kPrizeItem) {
            EXPECT_EQ(prize.value, c.item);
        } else {
            EXPECT_GE(prize.value, 40);
            EXPECT_LE(prize.value, 70);
        }
        EXPECT_TRUE(engine::SettingsStore::instance().getBool("luckyOne", false));
        // The form has to go before the next case, or createInst() would return null.
        form->removeFromParent();
    }
}

// With "luckyOne" set, gold may reach 300 instead of 70. The last case records no prize, so there
// "count" alone stops the items.
TEST_F(UILuckyFormTest, LaterDrawsSkipWonPrizesAndGiveOnlyGoldFromTheLimitOn) {
    struct Case {
        const char* name;
        int count;
        std::vector<int> recorded;
        bool itemsPossible;
    };
    const std::vector<Case> cases = {
        {"half the prizes won", 6, {1, 2, 3, 4, 5, 6}, true},
        {"every prize won", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false},
        {"the limit reached", UILuckyForm::kMostLuckyPrizes, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nothingWon();
        engine::SettingsStore& store = engine::SettingsStore::instance();
        store.setBool("luckyOne", true);
        store.setInt("count", c.count);
        std::set<int> won;
        for (int id : c.recorded) {
            record(id);
            won.insert(kItems[id - 1]);
        }
        UILuckyForm* form = openDraw();
        ASSERT_NE(form, nullptr);
        // One draw would prove little; 400 give a won item many chances to turn up again.
        for (int i = 0; i < 400; ++i) {
            form->results();
        }
        int items = 0;
        for (const UILuckyForm::Prize& prize : form->getPrizes()) {
            if (prize.kind == UILuckyForm::kPrizeItem) {
                ++items;
                EXPECT_EQ(won.count(prize.value), 0u) << "won before: " << prize.value;
                // Id and item must belong together: lucky id 7 has to carry kItems[6], which is
                // 140.
                EXPECT_EQ(kItems[prize.luckyId - 1], prize.value);
            } else {
                EXPECT_GE(prize.value, 40);
                EXPECT_LE(prize.value, 300);
            }
        }
        EXPECT_EQ(items > 0, c.itemsPossible) << items;
        form->removeFromParent();
    }
}

// The win is stored at the reveal and the hub hears of it 7 s later. The count is still 1 at the
// end, so the handover does not count the prize again.
TEST_F(UILuckyFormTest, TheTappedItemIsOwnedAndRecordedAtTheRevealAndHandedOverOnceBeforeTheFormGoes) {
    UILuckyForm* form = openDraw();
    ASSERT_NE(form, nullptr);
    auto* card = findIn<engine::ui::Widget>(form, "Button_1");
    tap(card->getWorldPosition());
    support::runFrames(2);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    EXPECT_EQ(form->getChosenCard(), 1);
    EXPECT_EQ(store.getInt("Daoju_fan", -1), 0) << "the back key waits for the prize";
    EXPECT_FALSE(m_player->GetSubMenuItemStatusByID(12));

    support::runFrames(125); // the reveal, 2 s after the tap
    EXPECT_TRUE(m_player->GetSubMenuItemStatusByID(12));
    EXPECT_EQ(store.getInt("lucky1", 0), 1);
    EXPECT_EQ(store.getInt("count", 0), 1);
    EXPECT_TRUE(m_posts.empty());

    support::runFrames(425); // the prize goes 7 s after the reveal
    EXPECT_EQ(m_posts, std::vector<std::string>{"Daoju_lucky 12"});
    EXPECT_EQ(find(WND_LUCKY), nullptr);
    EXPECT_EQ(store.getInt("count", 0), 1);
}

TEST_F(UILuckyFormTest, AGoldPrizeGoesToTheHubsFlight) {
    engine::SettingsStore::instance().setBool("luckyOne", true);
    engine::SettingsStore::instance().setInt("count", UILuckyForm::kMostLuckyPrizes);
    UILuckyForm* form = openDraw();
    ASSERT_NE(form, nullptr);
    // Cards count from 1 and prizes from 0, hence index 2 below. The amount is read before the
    // frames run because the form is gone once the gold is sent.
    form->ActionLuckySpecial(3);
    const int gold = form->getPrizes()[2].value;
    // 2 s to the reveal and 7 s to the handover make 540 frames; 10 are spare.
    support::runFrames(9 * 60 + 10);
    EXPECT_EQ(m_posts, std::vector<std::string>{"Glob_lucky " + std::to_string(gold)});
    EXPECT_EQ(find(WND_LUCKY), nullptr);
}

TEST_F(UILuckyFormTest, ClosingBeforeATapGivesNothingAndTheHubsRevealClosesTheForm) {
    UILuckyForm* form = openDraw();
    ASSERT_NE(form, nullptr);
    tap(findIn<engine::ui::Widget>(form, "Image_close")->getWorldPosition());
    // 600 frames outlast the 540 a chosen prize needs, so an empty list means none is still on its
    // way.
    support::runFrames(600);
    EXPECT_EQ(find(WND_LUCKY), nullptr);
    EXPECT_TRUE(m_posts.empty());
    EXPECT_FALSE(engine::SettingsStore::instance().getBool("luckyOne", false));

    ASSERT_NE(openDraw(), nullptr);
    EXPECT_EQ(UILuckyForm::createInst(), nullptr) << "one draw at a time";
    engine::NotificationCenter::instance().post("REMOVE_LUCKY");
    EXPECT_EQ(find(WND_LUCKY), nullptr);
}
