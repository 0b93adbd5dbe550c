/*
 * Checks what one press of the back key does in the hub and in a room: which pop-up it closes,
 * when it opens the leave box instead, and when it is ignored. A table opens forms over a scene,
 * presses once, then compares the registered forms and the scene id with the expected ones. The
 * tests after it follow several presses in a row, the loading screen, the leave box's two buttons
 * and the host's exit call on the logo and home screens. Tests that loop over scenes empty the
 * stage or show the next scene first, because stage, scene and host state live in singletons.
 */
#include "support/GameTest.h"

#include "GUI/Form/Dialog_YesNo.h"
#include "GUI/Form/UIFactory.h"

#include "engine/ui/Button.h"
#include "engine/ui/NodeTree.h"
#include "host/HostBridge.h"
#include "support/RecordingHost.h"

#include <string>
#include <vector>

namespace {

using support::TestForm;

class BackKeyTest : public support::GameTest {
protected:
    // The scene with its main form: the hub, or the spa room.
    TestForm* enter(ESceneID scene) {
        showScene(scene);
        return open(scene == SCENE_SELECT ? WND_SELECT : WND_SPA, 0);
    }
    // The cast gives null for an empty slot and also for a form of another type under the same id,
    // so a test form opened as WND_MESSAGEBOX does not count as the leave box.
    static Dialog_YesNo* leaveBox() { return dynamic_cast<Dialog_YesNo*>(find(WND_MESSAGEBOX)); }

    // Taps a button of the leave box once it has bulged in, then lets it shrink away.
    void choose(const char* button) {
        support::runFrames(20);
        auto* widget = engine::ui::findNode<engine::ui::Button>(leaveBox(), button);
        // A failed ASSERT returns from this helper only; the calling test still goes on to its own
        // checks.
        ASSERT_NE(widget, nullptr) << button;
        tap(widget->getWorldPosition());
        support::runFrames(30);
    }
};

// One press of the key: the scene, two stored switches, the forms opened over it and the expected
// result. `closes` is one of the ids in `open`, or WND_NONE.
struct Case {
    const char* name;
    ESceneID scene;
    // Stored as "Daoju_fan". With 0 the press is expected to do nothing at all, not even to ask.
    int daojuFan;
    // Stored as "IsFANHUI". When true it blocks the key in the hub, but a room is expected to
    // ignore it.
    bool fanhui;
    std::vector<WINDOW_ID> open; // back to front
    WINDOW_ID closes;            // WND_NONE: none
    bool asks;                   // the "Item2" leave box shows
};

// The two-form rows pit neighbours in the closing order against each other, so together they cover
// the whole chain of each scene. Stacking must not decide: in the shop and photo row the shop lies
// at z 10 and the photo at z 11, yet the shop closes.
const Case kCases[] = {
    {"hub: a box over the hub closes first", SCENE_SELECT, 1, false, {WND_MESSAGEBOX}, WND_MESSAGEBOX, false},
    {"hub: the shop before the photo", SCENE_SELECT, 1, false, {WND_STORE, WND_PHOTO}, WND_STORE, false},
    {"hub: the photo before the house", SCENE_SELECT, 1, false, {WND_PHOTO, WND_HOUSE}, WND_PHOTO, false},
    {"hub: the house before the lucky draw", SCENE_SELECT, 1, false, {WND_LUCKY, WND_HOUSE}, WND_HOUSE, false},
    {"hub: the lucky draw before completion", SCENE_SELECT, 1, false, {WND_COMPLETE, WND_LUCKY}, WND_LUCKY, false},
    {"hub: completion before achievements",
     SCENE_SELECT,
     1,
     false,
     {WND_ACHIEVEMENT, WND_COMPLETE},
     WND_COMPLETE,
     false},
    {"hub: achievements", SCENE_SELECT, 1, false, {WND_ACHIEVEMENT}, WND_ACHIEVEMENT, false},
    {"hub alone asks to leave", SCENE_SELECT, 1, false, {}, WND_NONE, true},
    {"hub: a room's pop-up stays", SCENE_SELECT, 1, false, {WND_WELLDONE}, WND_NONE, true},
    {"hub: nothing during a reward overlay", SCENE_SELECT, 0, false, {WND_STORE}, WND_NONE, false},
    {"hub: nothing while a house reward shows", SCENE_SELECT, 1, true, {WND_STORE}, WND_NONE, false},
    {"room: a box first", SCENE_GAME, 1, false, {WND_MESSAGEBOX, WND_PHOTO}, WND_MESSAGEBOX, false},
    {"room: the photo before well done", SCENE_GAME, 1, false, {WND_WELLDONE, WND_PHOTO}, WND_PHOTO, false},
    {"room: well done before the buy tip", SCENE_GAME, 1, false, {WND_BUYTIP, WND_WELLDONE}, WND_WELLDONE, false},
    {"room: the buy tip before the video", SCENE_GAME, 1, false, {WND_VIDEO, WND_BUYTIP}, WND_BUYTIP, false},
    {"room: the video before the magazine", SCENE_GAME, 1, false, {WND_MAGAZINE, WND_VIDEO}, WND_VIDEO, false},
    {"room: the magazine", SCENE_GAME, 1, false, {WND_MAGAZINE}, WND_MAGAZINE, false},
    {"room alone asks to leave", SCENE_GAME, 1, false, {}, WND_NONE, true},
    {"room: the shop stays", SCENE_GAME, 1, false, {WND_STORE}, WND_NONE, true},
    {"room: nothing during a reward overlay", SCENE_GAME, 0, false, {WND_PHOTO}, WND_NONE, false},
    {"room: the hub's house reward does not matter", SCENE_GAME, 1, true, {WND_PHOTO}, WND_PHOTO, false},
};

} // namespace

TEST_F(BackKeyTest, ClosesTheFirstPopUpInTheScenesOrderOrAsksToLeave) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Rows in a row use the same scene, so both the stage and the recorded scene id go back to
        // nothing before the scene is shown again.
        engine::Stage::instance().reset();
        SceneManager::instance()->onStatusChanged(SCENE_NONE);
        TestForm* main = enter(c.scene);
        // After the scene: the hub allows the back key again when it is built, an overlay forbids it later.
        engine::SettingsStore::instance().setInt("Daoju_fan", c.daojuFan);
        engine::SettingsStore::instance().setBool("IsFANHUI", c.fanhui);
        int z = 10;
        for (WINDOW_ID id : c.open) {
            open(id, z++);
        }
        support::runFrames(1); // the forms came up before the press

        pressBack();

        // The scene's own form has to survive every press, whether a pop-up closed or not.
        EXPECT_EQ(find(main->getId()), main);
        for (WINDOW_ID id : c.open) {
            if (id == c.closes) {
                EXPECT_EQ(find(id), nullptr) << id;
            } else if (id != WND_MESSAGEBOX) {
                // One press closes one pop-up at most, so the others must still be registered.
                EXPECT_NE(find(id), nullptr) << id;
            }
        }
        EXPECT_EQ(leaveBox() != nullptr, c.asks);
        EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), c.scene);
    }
}

TEST_F(BackKeyTest, TheFrontFormTakesThePressAndTheNextPressReachesTheHub) {
    enter(SCENE_SELECT);
    open(WND_MESSAGEBOX);
    support::runFrames(1);
    pressBack();
    // An empty slot also shows that the press stopped at the box: had the hub heard it too, a
    // leave box would already be here.
    EXPECT_EQ(find(WND_MESSAGEBOX), nullptr);
    pressBack();
    EXPECT_NE(leaveBox(), nullptr);
}

TEST_F(BackKeyTest, TwoBoxesCloseNewestFirstAndThenTheHubAsks) {
    enter(SCENE_SELECT);
    // Both boxes get the same z, so only the order of opening makes one of them the front box.
    TestForm* older = open(WND_MESSAGEBOX, 200);
    open(WND_MESSAGEBOX, 200);
    support::runFrames(1);
    pressBack();
    // The slot falls back to the older box when the newer one goes, so the id still finds a form.
    EXPECT_EQ(find(WND_MESSAGEBOX), older);
    pressBack();
    EXPECT_EQ(find(WND_MESSAGEBOX), nullptr); // the older box is gone, and no third one came
    pressBack();
    EXPECT_NE(leaveBox(), nullptr);
}

TEST_F(BackKeyTest, NothingHappensOverTheHubWhileTheLoadingScreenShows) {
    TestForm* hub = enter(SCENE_SELECT);
    Form* loading = UIFactory::instance()->showLoadingForm();
    ASSERT_NE(loading, nullptr);
    // The loading form is a real one from the factory and has to be added to the running scene by
    // hand, unlike the forms from open().
    engine::Stage::instance().getRunningScene()->addChild(loading, 5);
    support::runFrames(1);
    pressBack();
    EXPECT_EQ(find(WND_MESSAGEBOX), nullptr);
    EXPECT_EQ(find(WND_LOADING), loading);
    EXPECT_EQ(find(WND_SELECT), hub);
}

TEST_F(BackKeyTest, NoInTheLeaveBoxStaysInTheHub) {
    TestForm* hub = enter(SCENE_SELECT);
    pressBack();
    choose("Button_no");
    EXPECT_EQ(find(WND_MESSAGEBOX), nullptr);
    EXPECT_EQ(find(WND_SELECT), hub);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_SELECT);
}

TEST_F(BackKeyTest, YesLeavesTheHubForHomeAndARoomForTheHub) {
    // Yes goes one level back: from the hub to home, from a room to the hub.
    const std::pair<ESceneID, ESceneID> cases[] = {{SCENE_SELECT, SCENE_HOME}, {SCENE_GAME, SCENE_SELECT}};
    for (const auto& [from, to] : cases) {
        engine::Stage::instance().reset();
        SceneManager::instance()->onStatusChanged(SCENE_NONE);
        enter(from);
        pressBack();
        choose("Button_yes");
        EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), to) << from;
    }
}

TEST_F(BackKeyTest, OnTheLogoAndHomeScreensOnePressStartsTheHostsExitOnce) {
    RecordingHost host;
    host::HostBridge::instance().setHost(&host);
    for (ESceneID scene : {SCENE_LOGO, SCENE_HOME}) {
        showScene(scene);
        open(WND_SETTING); // a second form that hears the key
        // Drops whatever the host recorded while the scene and the second form came up, so that
        // only the press counts.
        host.calls.clear();
        pressBack();
        // Comparing the whole list proves a single call, although two forms hear the key.
        EXPECT_EQ(host.calls, std::vector<std::string>{"exitAD()"}) << scene;
    }
    // The bridge was given the address of a local object, so it must let go before the test
    // returns.
    host::HostBridge::instance().setHost(nullptr);
}

TEST_F(BackKeyTest, OtherKeysAreIgnored) {
    enter(SCENE_SELECT);
    engine::Stage& stage = engine::Stage::instance();
    stage.queueKey(engine::KeyCode::Menu, engine::KeyPhase::Pressed);
    stage.queueKey(engine::KeyCode::Menu, engine::KeyPhase::Released);
    stage.runFrame(support::FrameStep);
    EXPECT_EQ(leaveBox(), nullptr);
}
