/*
 * Plays the fishing round with fish placed by hand, so that each cast meets a known fish or none.
 * Phase 0 is the countdown, 1 is ready to cast and 2 is the hook out, until the clock at zero
 * turns it to kPhaseOver. A tap casts, the fish on the line is hooked and pulled in, and its
 * points or seconds arrive a while after it has landed, which is why the tests wait well beyond
 * the catch. The clock ticks through all of this unless a test stops it.
 */
#include "MiniFixture.h"

#include "MiniGame/Fish.h"
#include "MiniGame/MiniFishingScene.h"

#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

#include <cstdlib>

using mini::MiniTest;

namespace {

// A round of fishing pushed over the test's scene, with the waves stopped so that every fish on the sea is
// one the test put there, and the rope held straight down unless a test swings it.
class MiniFishingTest : public MiniTest {
protected:
    void SetUp() override {
        MiniTest::SetUp();
        srand48(6);
        engine::Scene* scene = MiniFishingScene::createScene();
        engine::Stage::instance().push(scene);
        support::runFrames(1);
        m_game = support::runningChild<MiniFishingScene>();
        ASSERT_NE(m_game, nullptr);
        m_game->unschedule("createWaveFish");
        holdRope(90.0f);
    }

    // The swing has to stop first, or its action would turn the rope away from the angle set here.
    void holdRope(float rotation) const {
        m_game->getRope()->stopAllActions();
        m_game->getRope()->setRotation(rotation);
    }
    // A failed ASSERT leaves just this helper, not the test that called it, so the test's later
    // checks still run.
    void passCountdown() const {
        runSeconds(2.5f);
        ASSERT_EQ(m_game->getPhase(), 1);
    }
    // A fish of that kind held still under the straight-down hook, its top 300 below the rope's origin, so
    // that every fish is met at the same rope length.
    Fish* fishOnTheLine(FISH_ID id) const {
        Fish* fish = m_game->spawnFish(id, 0.0f);
        // A spawned fish starts swimming at once; without this it would leave the line before the
        // hook arrives.
        fish->stopAllActions();
        const engine::Vec2 origin = m_game->getRope()->getPosition();
        // The position is that of the fish's middle, so half its height is added to bring its top
        // to 300 below the rope.
        fish->setPosition(origin.x, origin.y - 300.0f - fish->getContentSize().height / 2.0f);
        return fish;
    }
    // An id of 0 means that no sound was started.
    static bool playing(unsigned id) { return id != 0 && engine::AudioEngine::instance().isEffectPlaying(id); }
    [[nodiscard]] std::string label(const char* name) const { return onScreen<engine::ui::Text>(name)->getString(); }

    MiniFishingScene* m_game = nullptr;
};

} // namespace

// The round starts at 120 s, so a little over one second leaves 119, although casting is still
// closed.
TEST_F(MiniFishingTest, TheClockRunsDuringTheCountdownButCastingWaitsForIt) {
    EXPECT_EQ(m_game->getPhase(), 0);
    tap({320, 300});
    EXPECT_EQ(m_game->getHook()->getNumberOfRunningActions(), 0U) << "no cast during the countdown";
    runSeconds(1.05f);
    EXPECT_EQ(m_game->getTimeLeft(), 119);
    EXPECT_EQ(label("Label_Time"), "1:59");
    passCountdown();
    tap({320, 300});
    EXPECT_EQ(m_game->getPhase(), 2);
}

TEST_F(MiniFishingTest, AnEmptyCastComesBackAfterSixSecondsOrSoonerWhenItLeavesTheScreen) {
    struct Case {
        float rotation;
        float backWithin;
        bool ropeSound;
    };
    // Straight down the hook stays on screen: out and back in 3 s each. At 135 degrees its tip leaves the left
    // edge and it is reeled in, with the rope sound, in (L - 100) / 700 * 5 s.
    for (const Case& c : {Case{90.0f, 6.1f, false}, Case{135.0f, 4.2f, true}}) {
        // Passes the real countdown for the first case; for the second it is just a wait, since
        // the phase is already 1 again.
        passCountdown();
        holdRope(c.rotation);
        tap({320, 300});
        ASSERT_EQ(m_game->getPhase(), 2);
        bool ropeSoundHeard = false;
        float waited = 0.0f;
        // The limit of 7 s lies above the longest trip of 6 s. The sound is polled each frame
        // because it is over by the time the hook is home.
        while (m_game->getPhase() == 2 && waited < 7.0f) {
            support::runFrames(1);
            waited += support::FrameStep;
            ropeSoundHeard = ropeSoundHeard || playing(m_game->getRopeSoundId());
        }
        EXPECT_EQ(m_game->getPhase(), 1) << c.rotation;
        EXPECT_LT(waited, c.backWithin) << c.rotation;
        // With the check above this makes a window of half a second: 5.6 to 6.1 s straight down,
        // 3.7 to 4.2 s at 135 degrees.
        EXPECT_GT(waited, c.backWithin - 0.5f) << c.rotation;
        EXPECT_EQ(ropeSoundHeard, c.ropeSound) << c.rotation;
        EXPECT_FALSE(playing(m_game->getRopeSoundId())) << "the reel stops when the hook is home";
        // Back at its resting length of 100, from which the next cast starts.
        EXPECT_FLOAT_EQ(m_game->getRope()->getContentSize().width, 100.0f);
    }
}

namespace {

struct LandingCase {
    FISH_ID id;
    int timeBefore; // 0: the clock as the countdown left it
    int score;
    int timeAfter; // 0: not checked
};

class MiniFishingLanding : public MiniFishingTest, public ::testing::WithParamInterface<LandingCase> {};

} // namespace

TEST_P(MiniFishingLanding, LandedFishPayTheirStarsOrSeconds) {
    const LandingCase& c = GetParam();
    passCountdown();
    // With the ticking stopped, the fish is the one thing left that changes the clock, so the
    // times can be compared exactly.
    m_game->unschedule("cunDownTick");
    if (c.timeBefore > 0) {
        // Takes off just enough to leave timeBefore. From 115, the 10 s of FISH_6 would give 125
        // and are cut to 120; from 60, FISH_5 gives 65 and FISH_3 gives 55.
        m_game->onSubTimeCallback(m_game->getTimeLeft() - c.timeBefore);
    }
    Fish* fish = fishOnTheLine(c.id);
    tap({320, 300});
    runSeconds(1.5f);
    ASSERT_EQ(m_game->getHookedFish(), fish);
    EXPECT_TRUE(m_game->getSwimmingFishCount() == 0) << "a hooked fish no longer swims";
    // Covers both the pull and the flight of the reward, as score and clock change only when the
    // reward arrives.
    runSeconds(6.0f);
    EXPECT_EQ(m_game->getPhase(), 1);
    EXPECT_EQ(m_game->getScore(), c.score);
    EXPECT_EQ(label("Label_Coin"), std::to_string(c.score));
    if (c.timeAfter > 0) {
        EXPECT_EQ(m_game->getTimeLeft(), c.timeAfter);
        EXPECT_EQ(label("Label_Time"), MiniGTools::intToTime(c.timeAfter));
    }
}

// A bonus never lifts the clock above two minutes.
INSTANTIATE_TEST_SUITE_P(Fish, MiniFishingLanding,
                         ::testing::Values(LandingCase{FISH_1, 0, 1, 0}, LandingCase{FISH_8, 0, 7, 0},
                                           LandingCase{FISH_6, 115, 0, 120}, LandingCase{FISH_5, 60, 0, 65},
                                           LandingCase{FISH_3, 60, 0, 55}));

// Both fish are met at the same rope length, so the ratio comes from their weights, FISH_8 having
// a weight of 2. Counting starts when the fish is hooked, which leaves the way out of the sum.
TEST_F(MiniFishingTest, TheHeavyFishTakesTwiceAsLongToPullIn) {
    passCountdown();
    float pull[2] = {};
    for (int i = 0; i < 2; ++i) {
        Fish* fish = fishOnTheLine(i == 0 ? FISH_1 : FISH_8);
        tap({320, 300});
        while (m_game->getHookedFish() != fish) {
            support::runFrames(1);
        }
        while (m_game->getPhase() == 2) {
            support::runFrames(1);
            pull[i] += support::FrameStep;
        }
    }
    EXPECT_NEAR(pull[1], 2.0f * pull[0], 0.1f);
}

TEST_F(MiniFishingTest, APenaltyDownToZeroEndsTheRoundAtTheNextTickAfterThreeFlashes) {
    passCountdown();
    // Leaves 4 s, less than the 10 s that FISH_4 takes, so the clock has to stop at 0 instead of
    // going negative.
    m_game->onSubTimeCallback(m_game->getTimeLeft() - 4);
    fishOnTheLine(FISH_4);
    tap({320, 300});
    runSeconds(0.9f);
    ASSERT_NE(m_game->getHookedFish(), nullptr);
    // Reeled in over a second or so; the clock piece lands 1.3 s after the fish.
    for (int frame = 0; frame < 240 && m_game->getTimeLeft() > 0; ++frame) {
        support::runFrames(1);
    }
    EXPECT_EQ(m_game->getTimeLeft(), 0);
    EXPECT_NE(m_game->getPanelState(), MiniBaseLayer::PANEL_OVER) << "not before the tick";
    // A penalty does not end the round by itself; the next tick of the clock finds it at zero, at
    // most a second later.
    runSeconds(1.0f);
    EXPECT_EQ(m_game->getPanelState(), MiniBaseLayer::PANEL_OVER);
    EXPECT_EQ(m_game->getPhase(), MiniBaseLayer::kPhaseOver);
}

namespace {

class MiniFishingEnd : public MiniFishingTest, public ::testing::WithParamInterface<int> {};

} // namespace

// Winning takes 35 points, so 34 is the closest loss.
TEST_P(MiniFishingEnd, TheRoundIsWonWithThirtyFivePointsAndLateRewardsCountNothing) {
    const int score = GetParam();
    m_game->setScore(score);
    // Taking 118 from the full 120 leaves two ticks, so the round ends within the 2.1 s below.
    m_game->onSubTimeCallback(118);
    runSeconds(2.1f);
    ASSERT_EQ(m_game->getPanelState(), MiniBaseLayer::PANEL_OVER);
    EXPECT_EQ(m_game->isWon(), score == 35);
    // Rewards still in flight when the time runs out end in these callbacks, and they must change
    // neither the score nor the stopped clock.
    m_game->onAddCoinCallback();
    m_game->onAddTimeCallback(10);
    EXPECT_EQ(m_game->getScore(), score);
    EXPECT_EQ(m_game->getTimeLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scores, MiniFishingEnd, ::testing::Values(34, 35));

TEST_F(MiniFishingTest, ARoundThatEndsWhileTheHookIsOutStaysOver) {
    passCountdown();
    m_game->onSubTimeCallback(m_game->getTimeLeft() - 1);
    tap({320, 300});
    // The clock ends after a second while the cast needs six, so the hook comes home to a finished
    // round. Its return must not set the phase back to 1, or the tap below would cast again.
    runSeconds(7.0f);
    EXPECT_EQ(m_game->getPhase(), MiniBaseLayer::kPhaseOver);
    tap({320, 300});
    EXPECT_EQ(m_game->getHook()->getNumberOfRunningActions(), 0U);
}

TEST_F(MiniFishingTest, PausingFreezesTheCastAndResumingLetsTheNextCastGo) {
    passCountdown();
    // Paused and resumed between casts: the hook must thaw with the round.
    m_game->showPausePanel();
    m_game->resumeGame();
    tap({320, 300});
    runSeconds(0.5f);
    // The hook moves along the rope's own x axis, which the rotation of 90 degrees turns
    // downwards, so a growing x means further out.
    const float out = m_game->getHook()->getPosition().x;
    EXPECT_GT(out, 140.0f);
    m_game->showPausePanel();
    runSeconds(1.0f);
    // Exactly equal, because a frozen hook makes no step at all.
    EXPECT_FLOAT_EQ(m_game->getHook()->getPosition().x, out);
    m_game->resumeGame();
    runSeconds(0.5f);
    EXPECT_GT(m_game->getHook()->getPosition().x, out);
    EXPECT_FLOAT_EQ(m_game->getRope()->getRotation(), 90.0f) << "no swing while the hook is out";
}

TEST_F(MiniFishingTest, AFishThatSwimsAwayLeavesTheReelRunning) {
    passCountdown();
    // At this angle the hook leaves the screen and is reeled in, which starts the sound this test
    // needs.
    holdRope(135.0f);
    Fish* passer = m_game->spawnFish(FISH_2, 0.0f);
    passer->stopAllActions();
    // Off to the right while the rope points down to the left, so the hook cannot catch this fish.
    passer->setPosition(600, 150);
    tap({320, 300});
    while (!playing(m_game->getRopeSoundId())) {
        support::runFrames(1);
    }
    const unsigned reel = m_game->getRopeSoundId();
    // Stands in for a fish that has swum across; it is taken off the sea within the next frames,
    // and its removal must not stop the reel's sound.
    passer->setFinished(true);
    support::runFrames(2);
    EXPECT_TRUE(m_game->getSwimmingFishCount() == 0) << "the finished fish is gone";
    EXPECT_TRUE(playing(reel));
    // Leaving the round stops every sound.
    engine::Stage::instance().pop();
    support::runFrames(2);
    EXPECT_FALSE(playing(reel));
}
