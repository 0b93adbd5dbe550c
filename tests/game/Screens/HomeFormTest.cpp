/*
 * Exercises the home screen in two ways: whole headless runs driven by a JSON replay of taps, and
 * direct tests on a scene shown by the fixture. In a replay run HomeApplication opens the screen
 * and polls it while the frames pass, and the test reads the counters it gathered after the run
 * has ended. The direct tests show the scene, post notifications or tap, then compare nodes,
 * settings and player fields with what they expect.
 */
#include "GUI/Form/HomeForm.h"

#include "support/GameTest.h"

#include "Platform/SoundManage.h"
#include "host/HostBridge.h"
#include "support/RecordingHost.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/core/Scheduler.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/platform/Application.h"

#include <fstream>
#include <set>
#include <string>

namespace {

// The start button's middle on the 640 x 960 home screen, and a point inside the start animation's box (its 300 x 300
// glow) that lies outside the round hit area.
constexpr engine::Vec2 kStartCentre{470.0f, 200.0f};
// 105 on each axis is within the box's half width of 150, while the distance from the middle is
// 105 x 1.414, about 148.5. A hit area that grew to that reach would take this tap and break the
// test that uses the point.
constexpr engine::Vec2 kStartBoxCorner{470.0f + 105.0f, 200.0f + 105.0f};

// Opens the home screen through the scene manager and watches, frame by frame, what the start tap does: the hub scenes
// made, the "start" plays and the tap bursts added to the start animation.
class HomeApplication : public engine::Application {
public:
    // A set, because the poll meets the same hub scene on many frames; a second entry into the hub
    // would add a second pointer. The pointers are counted and not followed.
    std::set<engine::Scene*> hubScenes;
    int startPlays = 0;
    // The highest number of emitters seen on one frame, not a running total.
    int bursts = 0;
    // Holds the last value sampled while the home scene was current, so it outlives the clearing
    // done by the hub.
    bool fromHome = false;

    bool onLaunch() override {
        SceneManager::instance()->onStatusChanged(SCENE_HOME);
        // The callback captures this, so the application has to outlive the schedule; the replay
        // fixture keeps it as a member.
        engine::Stage::instance().getScheduler().schedule([this](float) { watch(); }, this, 0.0f,
                                                          engine::Scheduler::RepeatForever, 0.0f, false, "watch");
        return true;
    }
    void onEnterBackground() override {}
    void onEnterForeground() override {}

private:
    void watch() {
        SceneManager* scenes = SceneManager::instance();
        // The hub is sampled before the early return below: once the switch is done the home form
        // is no longer found, and a check placed after that return would miss the hub.
        if (scenes->getCurrentSceneId() == SCENE_SELECT) {
            hubScenes.insert(scenes->getCurrentScene());
        }
        // What the home screen left for the hub; the hub's entry prompt clears it afterwards.
        if (scenes->getCurrentSceneId() == SCENE_HOME) {
            fromHome = EntityMgr::instance()->createPlayer()->m_fromHome;
        }
        Form* home = UIManager::instance()->findForm(WND_HOME);
        engine::Node* star = home ? engine::ui::findNode(home, "Panel_star") : nullptr;
        if (!star) {
            return;
        }
        // The animation is recognised by its type among the panel's direct children. There is a
        // single m_wasPlaying for it, so the count relies on one skeleton being there.
        for (engine::Node* child : star->getChildren()) {
            if (auto* animation = dynamic_cast<engine::SkeletonNode*>(child)) {
                watchStart(*animation);
            }
        }
    }
    void watchStart(engine::SkeletonNode& animation) {
        // Track 0 is the one looked at.
        bool playing = animation.getCurrentAnimationName(0) == "start";
        int burstsNow = 0;
        for (engine::Node* child : animation.getChildren()) {
            burstsNow += dynamic_cast<engine::ParticleEmitter*>(child) != nullptr;
        }
        // Counts the change from not playing to playing, so "start" seen on 40 frames in a row
        // adds one. A restart during play is no such change and stays unseen here; the bursts are
        // the second sign of a repeated tap.
        if (playing && !m_wasPlaying) {
            ++startPlays;
        }
        // Has to follow the comparison above, which needs the state of the previous frame.
        m_wasPlaying = playing;
        bursts = std::max(bursts, burstsNow);
    }
    bool m_wasPlaying = false;
};

class HomeFormTest : public support::GameTest {};

// The start tap through the headless runner, which opens its own view.
class HomeFormReplayTest : public support::GameTest {
protected:
    HomeFormReplayTest() : GameTest(false) {}

    // Runs the home screen for `frames` frames with the taps of the replay (seconds, design points).
    HomeApplication& play(const std::string& replay, long frames) {
        // One file per test: ctest runs the tests side by side.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string path = (std::filesystem::temp_directory_path() / ("home-replay-" + name + ".json")).string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the run opens the file.
        std::ofstream(path) << replay;
        engine::RunOptions options;
        options.headless = true;
        options.frames = frames;
        options.replayPath = path;
        // EXPECT and not ASSERT: a failed run still goes on to remove the file, and ASSERT cannot
        // be used in a function that returns a value.
        EXPECT_EQ(m_application.run(options), 0);
        std::filesystem::remove(path);
        return m_application;
    }
    // Gives two array elements without brackets; the caller adds these and the commas between
    // taps. A tap at 1.0 becomes a "down" at 1.000000 and an "up" at 1.050000.
    static std::string tapAt(double t, engine::Vec2 p) {
        std::string at = "\"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y);
        return "{\"t\": " + std::to_string(t) + ", \"type\": \"down\", " + at +
               "}, {\"t\": " + std::to_string(t + 0.05) + ", \"type\": \"up\", " + at + "}";
    }

    HomeApplication m_application;
};

} // namespace

// The second press comes 0.15 s after the first, which is 0.10 s after its release.
TEST_F(HomeFormReplayTest, TwoQuickTapsStartOnce) {
    HomeApplication& home = play("[" + tapAt(1.0, kStartCentre) + ", " + tapAt(1.15, kStartCentre) + "]", 150);
    EXPECT_EQ(home.startPlays, 1);
    EXPECT_EQ(home.bursts, 1);
    EXPECT_TRUE(home.fromHome);
    EXPECT_EQ(home.hubScenes.size(), 1u);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_SELECT);
}

TEST_F(HomeFormReplayTest, TapInsideTheBoxButOutsideThePolygonDoesNothing) {
    // As long a run as the two-tap one, which reaches the hub in that time, so an empty hub set
    // means the tap was ignored and not that the frames ran out.
    HomeApplication& home = play("[" + tapAt(1.0, kStartBoxCorner) + "]", 150);
    EXPECT_EQ(home.startPlays, 0);
    EXPECT_EQ(home.bursts, 0);
    EXPECT_FALSE(home.fromHome);
    EXPECT_TRUE(home.hubScenes.empty());
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_HOME);
}

TEST_F(HomeFormTest, EnteringStoresTheBackKeyOnAndPlaysTheHomeMusic) {
    // Starts from 0, so the 1 read below must have been written on entering.
    engine::SettingsStore::instance().setInt("Daoju_fan", 0);
    showScene(SCENE_HOME);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("Daoju_fan", 0), 1);
    EXPECT_EQ(SoundManage::instance()->getCurrentMusic(), 0);
    EXPECT_NE(UIManager::instance()->findForm(WND_HOME), nullptr);
}

TEST_F(HomeFormTest, WonMiniGameShowsTheRewardBox) {
    showScene(SCENE_HOME);
    m_player->m_pendingRewardAmount = 100;
    engine::NotificationCenter::instance().post("TANGCHU_GLOB");
    // The box must not open inside the post itself; it is due within the next two frames.
    EXPECT_EQ(UIManager::instance()->findForm(WND_MESSAGEBOX), nullptr);
    support::runFrames(2);
    Form* box = UIManager::instance()->findForm(WND_MESSAGEBOX);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(findIn(box, "AtlasLabel_1")->isVisible());
    EXPECT_FALSE(m_player->m_rewardPending);
}

TEST_F(HomeFormTest, OfferAndDotNotificationsShowAndHideTheirButtons) {
    showScene(SCENE_HOME);
    Form* home = UIManager::instance()->findForm(WND_HOME);
    ASSERT_NE(home, nullptr);
    auto* more = findIn<engine::ui::Button>(home, "Button_more");
    engine::Node* moreDot = findIn(more, "Image_dot");
    // Both buttons have a child named Image_dot, so each dot is looked up below its own button and
    // not from the form.
    engine::Node* coinsDot = findIn(findIn(home, "Button_coins"), "Image_dot");
    EXPECT_FALSE(more->isVisible());
    EXPECT_FALSE(coinsDot->isVisible());

    engine::NotificationCenter& center = engine::NotificationCenter::instance();
    center.post("ShowCirclebtn");
    EXPECT_TRUE(more->isVisible());
    EXPECT_TRUE(more->isTouchEnabled());
    center.post("HideCirclebtn");
    EXPECT_FALSE(more->isVisible());
    EXPECT_FALSE(more->isTouchEnabled());
    // Hidden by hand, so that being visible afterwards can be credited to the notification.
    moreDot->setVisible(false);
    center.post("NOT_MORE_DOT_VISIT");
    center.post("NOT_COINS_DOT_VISIT");
    EXPECT_TRUE(moreDot->isVisible());
    EXPECT_TRUE(coinsDot->isVisible());
}

TEST_F(HomeFormTest, MiniGameEntryShowsWhenTheHostOffersItAndForgetsTheHand) {
    struct Case {
        bool offered;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        RecordingHost host;
        host.answers["isLittlegameTip"] = c.offered;
        host::HostBridge::instance().setHost(&host);
        // Set again on each round and before the scene is shown, as the tap in the offered case
        // turns it off.
        engine::SettingsStore::instance().setBool("shou", true);
        showScene(SCENE_HOME);
        Form* home = UIManager::instance()->findForm(WND_HOME);
        ASSERT_NE(home, nullptr);
        engine::Node* entry = findIn(home, "Button_mini");
        engine::Node* hand = findIn(entry, "Img_Shou");
        EXPECT_EQ(entry->isVisible(), c.offered);
        // The hand is animated in both cases, even while the entry above it is hidden.
        EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
        if (c.offered) {
            // The zero vector stands for the node's anchor point, here turned into world
            // coordinates for the tap.
            tap(entry->convertToWorldSpaceAR(engine::Vec2{}));
            EXPECT_FALSE(engine::SettingsStore::instance().getBool("shou", true));
            EXPECT_FALSE(hand->isVisible());
            EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
            EXPECT_EQ(m_player->m_videoPurpose, 4);
        }
        // The host is a local of this round, so the bridge must let go of it before the closing
        // brace destroys it.
        host::HostBridge::instance().setHost(nullptr);
        showScene(SCENE_NONE);
        // An empty scene and one frame clear away this round's home form before the next round
        // looks one up by the same id.
        engine::Stage::instance().replace(engine::Scene::create());
        support::runFrames(1);
    }
}
