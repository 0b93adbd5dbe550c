/*
 * Tests the message boxes and their texts: placeholder replacement, the lookup by id and language,
 * and what a handler hears when a box is closed. Clicks supplies a handler that records each
 * answer with its frame and whether a box was still open, which lets the tests tell an answer
 * given at the tap from one given after the shrink. The box tests wait for the bulge before
 * tapping or pressing back, and for the shrink where they need the box gone.
 */
#include "GUI/Form/MessageBox.h"

#include "support/GameTest.h"

#include "GUI/Form/Form.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <vector>

namespace {

// What a box's handler heard: each click with the frame it came on, and whether the box was still up.
struct Clicks {
    struct Click {
        MBCLICK_TYPE click;
        uint64_t frame;
        bool boxOpen;
    };
    std::vector<Click> heard;

    // The callback captures nothing and finds its Clicks through the data pointer. This object
    // must therefore stay where it is for as long as a box may still call the handler.
    AlertHandler handler() {
        AlertHandler h;
        h.callback = [](MBCLICK_TYPE click, void* data) {
            // Both facts are taken at the moment of the click, because the box may be gone by the
            // time the test looks.
            static_cast<Clicks*>(data)->heard.push_back({click, engine::Stage::instance().getFrameCount(),
                                                         UIManager::instance()->findForm(WND_MESSAGEBOX) != nullptr});
        };
        h.userData = this;
        return h;
    }
};

// At 1/60 s a frame the bulge takes 18 frames and the shrink 24, so 2 and 6 are left over.
constexpr int kBulgeFrames = 20;  // the box's 0.3 s bulge, with room to spare
constexpr int kShrinkFrames = 30; // its 0.4 s shrink

class MessageBoxTest : public support::GameTest {
protected:
    Form* openBox() const { return UIManager::instance()->findForm(WND_MESSAGEBOX); }

    // Taps the named button of the open box once its panel has bulged in.
    void tapButton(const char* name) {
        support::runFrames(kBulgeFrames);
        auto* button = findIn<engine::ui::Button>(openBox(), name);
        // A failed ASSERT leaves this helper alone; the calling test goes on, with no click made.
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        tap(button->getWorldPosition());
    }

    Clicks m_clicks;
};

} // namespace

TEST(MessageString, ReplacesEveryPlaceholderInKeyOrder) {
    struct Case {
        const char* text;
        MessagePlaceholders placeholders;
        const char* expected;
    };
    // The last case shows that inserted text is not searched again for its own mark: "#n" becomes
    // "#n#n" and stays so, where a repeated search would never end.
    const Case cases[] = {
        {"buy #n", {{"#n", {"3"}}}, "buy 3"},
        {"#n and #n", {{"#n", {"7"}}}, "7 and 7"},
        // "#a" comes first and makes a "#b" that the second replacement then sees.
        {"#a!", {{"#a", {"#b"}}, {"#b", {"x"}}}, "x!"},
        {"no marks", {{"#n", {"1"}}}, "no marks"},
        {"#n", {{"#n", {"#n#n"}}}, "#n#n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getMessageString(c.text, c.placeholders), c.expected) << c.text;
    }
}

TEST_F(MessageBoxTest, TextsComeFromTheTableOfTheLanguage) {
    EXPECT_EQ(getMessageStringID("Item2"), "Do you really want to leave?");
    // An unknown id gives an empty text.
    EXPECT_EQ(getMessageStringID("NoSuchItem"), "");
    EXPECT_EQ(getMessageStringID("Item4", {{"#n", {"30"}}}), "Buy this for 30 gold?");
    // The language is looked up at the time of the call, so the same id now gives the other text.
    engine::SettingsStore::instance().setBool("JumpLanguageType", true);
    EXPECT_EQ(getMessageStringID("Item2"), "真的要离开吗？");
}

TEST_F(MessageBoxTest, NoIsHeardBeforeTheBoxShrinksAndYesAfter) {
    struct Case {
        const char* button;
        MBCLICK_TYPE click;
        bool heardAtOnce;
    };
    for (const Case& c : {Case{"Button_no", MBCLICK_NO, true}, Case{"Button_yes", MBCLICK_YES, false}}) {
        // The recorder is shared by both rounds, so the "No" of the first must not count in the
        // second.
        m_clicks.heard.clear();
        showMessageBoxID("Item2", m_clicks.handler(), MT_YESNO);
        tapButton(c.button);
        // The frame right after the tap, against which both answers are measured.
        const uint64_t released = engine::Stage::instance().getFrameCount();
        EXPECT_EQ(m_clicks.heard.size(), c.heardAtOnce ? 1u : 0u) << c.button;
        support::runFrames(kShrinkFrames);
        ASSERT_EQ(m_clicks.heard.size(), 1u) << c.button;
        EXPECT_EQ(m_clicks.heard[0].click, c.click);
        if (c.heardAtOnce) {
            EXPECT_EQ(m_clicks.heard[0].frame, released) << c.button;
            EXPECT_TRUE(m_clicks.heard[0].boxOpen) << c.button;
        } else {
            // The shrink lasts about 24 frames; 20 is a lower bound with some room for rounding.
            EXPECT_GE(m_clicks.heard[0].frame, released + 20) << c.button;
        }
        EXPECT_EQ(openBox(), nullptr) << c.button;
    }
}

TEST_F(MessageBoxTest, OkIsHeardAtOnceAndTheBoxCloses) {
    showMessageBox("Saved!", m_clicks.handler(), MT_OK);
    EXPECT_FALSE(findIn(openBox(), "Button_yes")->isVisible());
    EXPECT_EQ(findIn<engine::ui::Text>(openBox(), "Text_text")->getString(), "Saved!");
    tapButton("Button_ok");
    ASSERT_EQ(m_clicks.heard.size(), 1u);
    // The OK button reports MBCLICK_YES, so a handler cannot tell it from "Yes" by the click type.
    EXPECT_EQ(m_clicks.heard[0].click, MBCLICK_YES);
    EXPECT_TRUE(m_clicks.heard[0].boxOpen);
    support::runFrames(kShrinkFrames);
    EXPECT_EQ(openBox(), nullptr);
}

// The OK box alone: over the hub the hub's own back-key rule closes whatever box is open.
TEST_F(MessageBoxTest, OkBoxIgnoresTheBackKeyAndYesNoBoxCloses) {
    showMessageBox("Saved!");
    support::runFrames(kBulgeFrames);
    Form* ok = openBox();
    pressBack();
    EXPECT_EQ(openBox(), ok);
    // The back key left this box up, so it is removed by hand before the second half looks for
    // one.
    ok->removeFromParent();

    showScene(SCENE_SELECT);
    showMessageBoxID("Item2", m_clicks.handler(), MT_YESNO);
    support::runFrames(kBulgeFrames);
    pressBack();
    EXPECT_EQ(openBox(), nullptr);
    // Closing with the back key tells the handler nothing, not even "No".
    EXPECT_TRUE(m_clicks.heard.empty());
}

TEST_F(MessageBoxTest, BackKeyClosesTheNewestOfTwoBoxes) {
    showScene(SCENE_SELECT);
    showMessageBoxID("Item2", m_clicks.handler(), MT_YESNO);
    // The references keep both boxes alive, so their parents can still be read after one has been
    // taken off the scene.
    engine::RefPtr<Form> first(openBox());
    showMessageBoxID("Item2", m_clicks.handler(), MT_YESNO);
    engine::RefPtr<Form> second(openBox());
    // Shows that the lookup by id now gives the newer box.
    ASSERT_NE(first.get(), second.get());
    support::runFrames(kBulgeFrames);
    pressBack();
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_NE(first->getParent(), nullptr);
}

TEST_F(MessageBoxTest, RewardVariantShowsThePendingAmountOnce) {
    m_player->m_rewardPending = true;
    m_player->m_pendingRewardAmount = 100;
    showMessageBoxID("Item9");
    Form* reward = openBox();
    // Building the box uses up the flag, which is why the next box, "Item1", comes out plain.
    EXPECT_FALSE(m_player->m_rewardPending);
    EXPECT_FALSE(findIn(reward, "Text_text")->isVisible());
    for (const char* name : {"Image_10", "Text_1", "AtlasLabel_1", "Image_21"}) {
        EXPECT_TRUE(findIn(reward, name)->isVisible()) << name;
    }
    EXPECT_EQ(findIn<engine::ui::TextAtlas>(reward, "AtlasLabel_1")->getString(), "100");

    showMessageBoxID("Item1");
    Form* plain = openBox();
    ASSERT_NE(plain, reward);
    EXPECT_TRUE(findIn(plain, "Text_text")->isVisible());
    EXPECT_FALSE(findIn(plain, "AtlasLabel_1")->isVisible());

    // The text "Rewards" brings up the reward variant by itself, though the flag is down by now.
    showMessageBox("Rewards");
    EXPECT_TRUE(findIn(openBox(), "AtlasLabel_1")->isVisible());
}

TEST_F(MessageBoxTest, NoAnnouncesShowIconOnlyInTheHub) {
    struct Case {
        ESceneID scene;
        bool posted;
    };
    for (const Case& c : {Case{SCENE_SELECT, true}, Case{SCENE_NONE, false}}) {
        int posted = 0;
        // The callback writes to a local of this round, so it must be unsubscribed before the
        // round ends.
        engine::NotificationCenter::instance().subscribe(this, "SHOW_ICON",
                                                         [&posted](engine::RefCounted*) { ++posted; });
        showScene(c.scene);
        showMessageBoxID("Item2", m_clicks.handler(), MT_YESNO);
        tapButton("Button_no");
        EXPECT_EQ(posted, c.posted ? 1 : 0) << "scene " << c.scene;
        engine::NotificationCenter::instance().unsubscribeAll(this);
        // Lets the closing box disappear, so that the next round's lookup finds its own.
        support::runFrames(kShrinkFrames);
    }
}

TEST_F(MessageBoxTest, ChineseBoxesComeFromTheChineseLayout) {
    // Set before the box is made, since layout and text are chosen at that point.
    engine::SettingsStore::instance().setBool("JumpLanguageType", true);
    showMessageBoxID("Item2", m_clicks.handler(), MT_YESNO);
    EXPECT_EQ(findIn<engine::ui::Button>(openBox(), "Button_yes")->getNormalTextureName(),
              "res/messagebox/btn_yes_cn.png");
    EXPECT_EQ(findIn<engine::ui::Text>(openBox(), "Text_text")->getString(), "真的要离开吗？");
}
