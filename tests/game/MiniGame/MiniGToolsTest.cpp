/*
 * Drives the toolkit singleton through its hook slots: a call is expected to reach the matching
 * slot, or to do nothing when that slot is empty. Tests fill slots with lambdas that log into
 * m_calls or into locals, then compare what was logged and in what order. The singleton outlives a
 * test, so the fixture clears it on both sides. The last two tests also run frames, for the delay
 * and for the scene change.
 */
#include "MiniHooks.h"

#include "MiniGame/MiniGTools.h"

#include "engine/core/Stage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/Matchers.h"
#include "support/StageReset.h"

#include <string>
#include <vector>

using support::IsNear;

namespace {

// Each test starts with every slot and the result callback empty, and leaves them so.
class MiniGToolsTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }

    static MiniGTools* tools() { return MiniGTools::getInstance(); }
    static void clear() {
        mini::clearHooks();
        tools()->SetResultCallback(nullptr);
    }
    // The action holds this, so it must not outlive the fixture; the clearing in TearDown drops it
    // from the singleton in time. The name is captured by value because the argument may be a
    // temporary string.
    MiniGTools::Action record(const std::string& what) {
        return [this, what] { m_calls.push_back(what); };
    }

    std::vector<std::string> m_calls;
};

} // namespace

TEST_F(MiniGToolsTest, EmptySlotsAnswerFalseAndDoNothing) {
    EXPECT_FALSE(tools()->isSoundEnabled());
    EXPECT_FALSE(tools()->isNativeAdLoaded());
    EXPECT_FALSE(tools()->isPopAdLoaded());
    EXPECT_FALSE(tools()->isRejectPopAndNative());
    EXPECT_FALSE(tools()->isShowRandomPopAvailable());
    engine::RefPtr<engine::Node> node(engine::Node::create());
    tools()->showNativeAd(node.get(), 1);
    tools()->hideNativeAd();
    tools()->showPop2AndConfirm();
    tools()->showPopAd(0.5f);
    tools()->hideBannerAd();
}

TEST_F(MiniGToolsTest, FilledSlotsAreAskedAndRun) {
    tools()->isSoundEnabledHook = [] { return true; };
    tools()->hidePopAdHook = record("hidePopAd");
    tools()->showPop2Hook = record("pop2");
    tools()->confirmPop2Hook = record("confirm");
    EXPECT_TRUE(tools()->isSoundEnabled());
    tools()->hidePopAd();
    tools()->showPop2AndConfirm();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"hidePopAd", "pop2", "confirm"}));
}

TEST_F(MiniGToolsTest, NativeAdGoesOverTheNodeInWorldCoordinates) {
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    parent->setPosition(100, 200);
    engine::Node* node = engine::Node::create();
    node->setPosition(10, 20);
    node->setContentSize({50, 30});
    parent->addChild(node);
    engine::Rect shown;
    int shownKind = 0;
    tools()->showNativeAdHook = [&](engine::Rect rect, int kind) {
        shown = rect;
        shownKind = kind;
    };
    tools()->showNativeAd(node, 3);
    // The node's own position counts from its parent: 100 + 10 and 200 + 20 give the corner, while
    // the size passes through as 50 by 30.
    EXPECT_THAT(shown, IsNear(engine::Rect(110, 220, 50, 30)));
    EXPECT_EQ(shownKind, 3);
}

TEST_F(MiniGToolsTest, SecondPopUpFollowsAfterTheDelay) {
    tools()->showPop1Hook = record("pop1");
    tools()->showPop2Hook = record("pop2");
    tools()->showPopAd(0.5f);
    EXPECT_EQ(m_calls, std::vector<std::string>{"pop1"});
    // At 60 frames a second, 29 frames stay just under the half second and the two after them pass
    // it.
    support::runFrames(29);
    EXPECT_EQ(m_calls.size(), 1u);
    support::runFrames(2);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"pop1", "pop2"}));
}

TEST_F(MiniGToolsTest, LeavingRunsTheResultCallbackOnceAndPopsTheWorld) {
    engine::Scene* game = engine::Scene::create();
    engine::Stage::instance().start(game);
    engine::Stage::instance().push(engine::Scene::create());
    support::runFrames(1);
    std::vector<int> results;
    tools()->SetResultCallback([&results](int result) { results.push_back(result); });

    tools()->returnGameMainScene(2);
    // The first call used up the callback, so this 0 must not show in the results.
    tools()->returnGameMainScene(0);
    support::runFrames(1);
    EXPECT_EQ(results, std::vector<int>{2});
    EXPECT_EQ(engine::Stage::instance().getRunningScene(), game);
}
