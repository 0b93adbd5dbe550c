/*
 * Tests the prompt that offers a locked spa entry for gold, and what its answer does to the player
 * and the room. openPrompt() sets the gold and asks the room form for the entry, which brings up
 * the prompt; answer() taps a button and waits until the closing animation is over. The results
 * are read from shared state: the player's gold and unlocked entries, the settings store, and the
 * room form's pending item. Since that state outlives a single prompt, the entry is locked again
 * around each test and before each case.
 */
#include "GUI/Reward/BuyTipForm.h"

#include "../Game/SpaFixture.h"

#include "GUI/Form/MenuControl.h"
#include "GUI/Form/UIFactory.h"

#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/ui/TextAtlas.h"

namespace {

constexpr int kItem = 205; // a spa entry sold for 300 gold
constexpr int kPrice = 300;

class BuyTipFormTest : public rooms::SpaTest {
protected:
    // Only a locked entry brings up the prompt, so each test starts with it locked, whatever was
    // bought before.
    void SetUp() override {
        SpaTest::SetUp();
        m_player->SetSubMenuItemStatusByID(kItem, false);
    }
    void TearDown() override {
        m_player->SetSubMenuItemStatusByID(kItem, false);
        SpaTest::TearDown();
    }
    // The spa's entry tapped with this much gold: its prompt, popped in.
    Form* openPrompt(int gold) {
        m_form->getMenu()->setGoldTotalSum(gold);
        // False means that the entry cannot be used yet; the prompt appears as a side effect of
        // the same call.
        EXPECT_FALSE(m_form->JudgeSubmenuItemBuy(kItem));
        support::runFrames(30);
        return find(WND_BUYTIP);
    }
    // Taps the button at its anchor point. The prompt may be gone when this returns, so callers
    // look it up again by its id instead of using the old pointer.
    void answer(Form* prompt, const char* button) {
        tap(findIn(prompt, button)->convertToWorldSpaceAR(engine::Vec2{}));
        support::runFrames(45); // the 0.5 s shrink, then the answer
    }
};

} // namespace

TEST_F(BuyTipFormTest, ThePromptShowsThePrice) {
    Form* prompt = openPrompt(1000);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(findIn<engine::ui::TextAtlas>(prompt, "AtlasLabel_gold")->getString(), "300");
    EXPECT_EQ(UIFactory::instance()->showBuyTipForm(kPrice, kItem), nullptr); // one prompt at a time
}

TEST_F(BuyTipFormTest, YesWithEnoughGoldBuysNoAndTooLittleGoldLeaveTheEntryLocked) {
    struct Case {
        const char* name;
        int gold;
        const char* button;
        bool bought;
        int goldAfter;
    };
    // The price check includes equality: 1000 - 300 leaves 700, 300 - 300 leaves 0, and 299 buys
    // nothing and stays 299.
    const Case cases[] = {
        {"plenty", 1000, "Button_yes", true, 700},
        {"exactly the price", kPrice, "Button_yes", true, 0},
        {"one short", kPrice - 1, "Button_yes", false, kPrice - 1},
        {"no", 1000, "Button_no", false, 1000},
    };
    for (const Case& c : cases) {
        // An earlier case may have bought the entry; without this the next one would get no
        // prompt.
        m_player->SetSubMenuItemStatusByID(kItem, false);
        int reopened = 0;
        engine::NotificationCenter::instance().subscribe(this, "ENotify_Reopenhouseselect",
                                                         [&reopened](engine::RefCounted*) { ++reopened; });
        Form* prompt = openPrompt(c.gold);
        ASSERT_NE(prompt, nullptr) << c.name;
        answer(prompt, c.button);
        // The subscriber holds a reference to reopened, which lives only for this turn, so it is
        // removed before the turn ends and before the later post.
        engine::NotificationCenter::instance().unsubscribeAll(this);
        EXPECT_EQ(find(WND_BUYTIP), nullptr) << c.name;
        EXPECT_EQ(m_player->GetSubMenuItemStatusByID(kItem), c.bought) << c.name;
        EXPECT_EQ(m_player->m_gold, c.goldAfter) << c.name;
        // The default of -1 tells a missing key from a stored 0, which is the right result when
        // the gold equals the price.
        EXPECT_EQ(engine::SettingsStore::instance().getInt("TotalGoldSum", -1), c.goldAfter) << c.name;
        // The notification comes once when the entry stays locked, both after a refusal and when
        // the gold falls short, and not at all after a purchase.
        EXPECT_EQ(reopened, c.bought ? 0 : 1) << c.name;
        // Whatever the answer, nothing is left pending: a video finished later unlocks nothing.
        EXPECT_EQ(m_form->getPendingItem(), -1) << c.name;
        engine::NotificationCenter::instance().post("ENotify_Finish_WatchVideo");
        support::runFrames(10);
        EXPECT_EQ(m_player->GetSubMenuItemStatusByID(kItem), c.bought) << c.name;
        EXPECT_FALSE(m_player->GetVideoSubMenuItemStatusByID(kItem)) << c.name;
        // A shop or congratulation left by this case is taken away so that it cannot cover the
        // next prompt or catch its tap.
        if (Form* shop = find(WND_STORE)) {
            shop->removeFromParent();
        }
        if (Form* congratulation = find(WND_CONGRATULATION)) {
            congratulation->removeFromParent();
        }
    }
}
TEST_F(BuyTipFormTest, TooLittleGoldOpensTheShop) {
    Form* prompt = openPrompt(kPrice - 1);
    ASSERT_NE(prompt, nullptr);
    answer(prompt, "Button_yes");
    Form* shop = find(WND_STORE);
    ASSERT_NE(shop, nullptr);
    // The shop hangs on the scene itself, not on the prompt that led to it, so it stays when the
    // prompt goes.
    EXPECT_EQ(shop->getParent(), SceneManager::instance()->getCurrentScene());
    EXPECT_EQ(shop->getLocalZOrder(), 5);
}

TEST_F(BuyTipFormTest, ThePromptClosedByTheBackKeyIsDeclined) {
    Form* prompt = openPrompt(1000);
    ASSERT_NE(prompt, nullptr);
    // The item must be pending while the prompt is open; otherwise the -1 after the back key would
    // prove nothing.
    ASSERT_EQ(m_form->getPendingItem(), kItem);
    pressBack();
    support::runFrames(2);
    EXPECT_EQ(find(WND_BUYTIP), nullptr);
    EXPECT_EQ(m_form->getPendingItem(), -1);
    EXPECT_FALSE(m_player->GetSubMenuItemStatusByID(kItem));
    EXPECT_EQ(m_player->m_gold, 1000);
}
