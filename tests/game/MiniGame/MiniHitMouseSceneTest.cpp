/*
 * Plays the mouse-hitting round frame by frame on a real stage and checks its rules, after some
 * table tests that need no scene. The fixture pushes the scene with a seeded random source and
 * keeps the running layer in m_round. Most tests then wait out the countdown, place or pick a
 * mouse, tap its lane and let time pass, because points and time penalties arrive some time after
 * the hit or the escape. Sounds are checked through the audio engine's history, which is also how
 * some tests find the moment of an event. The last test loads the armature by itself and checks
 * the movement numbers the mice rely on.
 */
#include "MiniFixture.h"

#include "MiniGame/MiniHitMouseScene.h"
#include "MiniGame/Mouse.h"

#include "engine/anim/ArmatureLibrary.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/particles/ParticleBatch.h"
#include "engine/ui/Text.h"

#include <algorithm>

using mini::MiniTest;

namespace {

// Time from the start of the scene to the first wave. startRound adds 0.05 s, which makes 147
// frames against the 144 of the countdown itself.
constexpr float kCountdownSeconds = 2.4f;

class MiniHitMouseSceneTest : public MiniTest {
protected:
    // The base comes first because it sets the language, the sound switch and an empty history
    // that the scene's start relies on. The seed must be set before the scene exists, so that its
    // draws repeat from run to run.
    void SetUp() override {
        MiniTest::SetUp();
        engine::Random::instance().seed(5);
        engine::Stage::instance().push(MiniHitMouseScene::createScene());
        support::runFrames(1);
        m_round = support::runningChild<MiniHitMouseScene>();
        ASSERT_NE(m_round, nullptr);
    }
    // Waits out the countdown: the first wave is on the field.
    void startRound() { runSeconds(kCountdownSeconds + 0.05f); }
    // The newest mouse, put into the hit zone of its lane, of the given kind.
    Mouse* mouseInZone(MOUSE kind) {
        std::vector<Mouse*> mice = m_round->getMice();
        EXPECT_FALSE(mice.empty());
        Mouse* mouse = mice.back();
        // Without this the mouse would keep running and could leave the zone before the tap.
        mouse->stopAllActions();
        mouse->setMouse(kind);
        // The layout test expects a zone 100 high, so 50 above its bottom is the middle, clear of
        // both edges.
        mouse->setPositionY(MiniHitMouseScene::kHitZoneBottom + 50.0f);
        return mouse;
    }
    [[nodiscard]] int laneOf(const Mouse* mouse) const { return m_round->getLaneAt(mouse->getPosition().x); }
    // Only x chooses the lane, so the height of 300 is free; the lane's centre keeps the tap 75
    // away from either bound.
    void tapLane(int lane) { tap({m_round->getLaneCentres()[lane], 300.0f}); }
    // Counts the plays of one path since the history was last cleared. With stoppedOnly it counts
    // just those that were cut off, which lets a test prove that a sound was left to finish.
    static int plays(const std::string& path, bool stoppedOnly = false) {
        const auto& history = engine::AudioEngine::instance().getHistory();
        return static_cast<int>(std::count_if(history.begin(), history.end(), [&](const auto& play) {
            return play.path == path && (!stoppedOnly || play.stopped);
        }));
    }

    MiniHitMouseScene* m_round = nullptr;
};

} // namespace

TEST(MiniHitMouseTables, MiceAWaveSends) {
    // A second mouse needs both a wave count that is a multiple of four above zero and a coin of
    // 1: 4 and 8 with coin 1 give two, while 0 with coin 1 and 12 with coin 0 give one.
    const struct {
        int waves;
        int coin;
        int mice;
    } cases[] = {{0, 1, 1}, {1, 1, 1}, {3, 1, 1}, {4, 0, 1}, {4, 1, 2}, {5, 1, 1}, {8, 1, 2}, {12, 0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(MiniHitMouseScene::getMouseCount(c.waves, c.coin), c.mice) << c.waves << " " << c.coin;
    }
}

TEST(MiniHitMouseTables, KindOfAMouseByWaveAndRoll) {
    // Below four waves the roll is ignored and the mouse is plain, even at 99. From four on, 0 to
    // 49 is plain, 50 to 79 zigzag and 80 to 99 fast; the cases sit on both sides of each limit.
    const struct {
        int waves;
        int roll;
        MOUSE kind;
    } cases[] = {{0, 99, MOUSE_PLAIN},  {3, 80, MOUSE_PLAIN},  {4, 0, MOUSE_PLAIN}, {4, 49, MOUSE_PLAIN},
                 {4, 50, MOUSE_ZIGZAG}, {9, 79, MOUSE_ZIGZAG}, {4, 80, MOUSE_FAST}, {20, 99, MOUSE_FAST}};
    for (const auto& c : cases) {
        EXPECT_EQ(MiniHitMouseScene::getMouseKind(c.waves, c.roll), c.kind) << c.waves << " " << c.roll;
    }
}

TEST(MiniHitMouseTables, WhatEachKindPaysCostsAndPlays) {
    // The run and die numbers index the movements of the armature, so they must keep to the order
    // that the armature test at the end of the file checks.
    const struct {
        MOUSE kind;
        int points;
        int seconds;
        int run;
        int die;
        const char* frame;
    } cases[] = {{MOUSE_PLAIN, 1, 2, 6, 7, "ani_suzi_2s.png"},
                 {MOUSE_ZIGZAG, 2, 5, 2, 3, "ani_suzi_5s.png"},
                 {MOUSE_FAST, 3, 10, 4, 5, "ani_suzi_10s.png"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mouse::getPoints(c.kind), c.points);
        EXPECT_EQ(Mouse::getPenaltySeconds(c.kind), c.seconds);
        EXPECT_EQ(Mouse::getRunMovement(c.kind), c.run);
        EXPECT_EQ(Mouse::getDieMovement(c.kind), c.die);
        EXPECT_EQ(Mouse::getPenaltyFrame(c.kind), c.frame);
    }
}

TEST(MiniHitMouseTables, TheZigzagRiseStaysInsideItsSpreadAlsoOnAShortField) {
    EXPECT_FLOAT_EQ(MiniHitMouseScene::getZigzagRise(640.0f, 0), 320.0f);
    // The rise is half the height plus the roll modulo a quarter of it. For 640 the modulus is
    // 160, so 161 leaves 1 and gives 321, and 159 gives 479, the highest whole value below three
    // quarters.
    EXPECT_FLOAT_EQ(MiniHitMouseScene::getZigzagRise(640.0f, 161), 321.0f);
    EXPECT_FLOAT_EQ(MiniHitMouseScene::getZigzagRise(640.0f, 159), 479.0f);
    // A quarter of the height below one would be a modulus of 0.
    EXPECT_FLOAT_EQ(MiniHitMouseScene::getZigzagRise(2.0f, 12345), 1.0f);
    EXPECT_FLOAT_EQ(MiniHitMouseScene::getZigzagRise(0.0f, 7), 0.0f);
}

TEST_F(MiniHitMouseSceneTest, TheFieldIsLaidOutInFourLanesUnderTheHammer) {
    EXPECT_FLOAT_EQ(m_round->getBackgroundHeight(), 640.0f);
    EXPECT_FLOAT_EQ(m_round->getLaneWidth(), 150.0f);
    // Four lanes of 150 take up 600 of the width, with a margin of 20 before the first and the
    // last bound at 620.
    const std::array<float, 5> bounds{20.0f, 170.0f, 320.0f, 470.0f, 620.0f};
    EXPECT_EQ(m_round->getLaneBounds(), bounds);
    for (int lane = 0; lane < 4; ++lane) {
        const engine::Rect zone = m_round->getHitZones()[lane];
        EXPECT_FLOAT_EQ(zone.origin.x, bounds[lane]);
        EXPECT_FLOAT_EQ(zone.origin.y, 540.0f);
        EXPECT_FLOAT_EQ(zone.size.width, 150.0f);
        EXPECT_FLOAT_EQ(zone.size.height, 100.0f);
        EXPECT_FLOAT_EQ(m_round->getLaneCentres()[lane], bounds[lane] + 75.0f);
    }
    EXPECT_FLOAT_EQ(m_round->getHammer()->getPosition().x, 320.0f);
    EXPECT_FLOAT_EQ(m_round->getHammer()->getPosition().y, 650.0f);
    // Movement 1 is the hammer at rest and 0 is its strike; later tests tell a swing from no swing
    // by this number.
    EXPECT_EQ(m_round->getHammer()->getCurrentMovementIndex(), 1);
    EXPECT_EQ(onScreen<engine::ui::Text>("Label_Target")->getString(), "40");
    EXPECT_EQ(onScreen<engine::ui::Text>("Label_Time")->getString(), "2:00");
}

TEST_F(MiniHitMouseSceneTest, ATapPicksItsLaneByTheBounds) {
    const struct {
        float x;
        int lane;
    } cases[] = {{19.0f, -1}, {20.0f, 0},  {169.9f, 0}, {170.0f, 1},
                 {320.0f, 2}, {470.0f, 3}, {620.0f, 3}, {621.0f, -1}};
    // A bound belongs to the lane on its right, so 169.9 is lane 0 and 170 is lane 1. The last
    // bound has no lane on its right and still counts as lane 3; beyond the outer bounds the
    // answer is -1.
    for (const auto& c : cases) {
        EXPECT_EQ(m_round->getLaneAt(c.x), c.lane) << c.x;
    }
    tap({170.0f, 300.0f});
    EXPECT_EQ(m_round->getCurrentLane(), 1);
    // The hammer moves to the centre of the tapped lane, not to the tap: 170 + 75 = 245.
    EXPECT_FLOAT_EQ(m_round->getHammer()->getPosition().x, 245.0f);
    EXPECT_EQ(m_round->getHammer()->getCurrentMovementIndex(), 0);
    // Outside the lanes nothing happens, not even a swing.
    runSeconds(0.5f);
    // Puts the hammer back to rest, so that a swing from the next tap would show as movement 0.
    m_round->getHammer()->play(1);
    tap({630.0f, 300.0f});
    EXPECT_EQ(m_round->getCurrentLane(), 1);
    EXPECT_EQ(m_round->getHammer()->getCurrentMovementIndex(), 1);
}

TEST_F(MiniHitMouseSceneTest, TheCountdownRunsBeforeTheFirstWave) {
    EXPECT_EQ(m_round->getPhase(), MiniHitMouseScene::kPhaseCountdown);
    EXPECT_EQ(plays("Minigames/Sound/321.ogg"), 1);
    EXPECT_TRUE(engine::AudioEngine::instance().isMusicPlaying());
    // A tap in the countdown only swings the hammer.
    tapLane(2);
    EXPECT_TRUE(m_round->getMice().empty());
    runSeconds(2.0f);
    EXPECT_EQ(m_round->getPhase(), MiniHitMouseScene::kPhasePlaying);
    EXPECT_EQ(plays("Minigames/Sound/321.ogg"), 3);
    EXPECT_EQ(plays("Minigames/Sound/go.ogg"), 1);
    EXPECT_EQ(m_round->getWaves(), 0);
    // With the two seconds before, this makes about 2.5 s and passes the 2.4 s at which the first
    // wave is due.
    runSeconds(0.5f);
    EXPECT_EQ(m_round->getWaves(), 1);
    EXPECT_EQ(m_round->getMice().size(), 1u);
}

TEST_F(MiniHitMouseSceneTest, TheFirstFourWavesSendOnePlainMouseAndTheFifthMayBringTwoInOtherLanes) {
    startRound();
    // startRound has already sent one wave, so three more make four. They are sent with no frame
    // in between, so no mouse can leave the field before the count.
    for (int wave = 1; wave < 4; ++wave) {
        m_round->createMouseWave();
    }
    for (Mouse* mouse : m_round->getMice()) {
        EXPECT_EQ(mouse->getMouse(), MOUSE_PLAIN);
    }
    EXPECT_EQ(m_round->getMice().size(), 4u);
    // Seeded draws: some multiple of four gives two mice, always in different lanes.
    engine::Random::instance().seed(1);
    int twos = 0;
    for (int wave = 0; wave < 200; ++wave) {
        // Read before the call, because sending the wave advances the counter and the choice of
        // one or two mice depends on the old value.
        const bool special = m_round->getWaves() % 4 == 0;
        m_round->createMouseWave();
        const std::vector<int>& lanes = m_round->getWaveLanes();
        if (!special) {
            EXPECT_EQ(lanes.size(), 1u);
        } else if (lanes.size() == 2) {
            ++twos;
            EXPECT_NE(lanes[0], lanes[1]);
        }
    }
    // The counter runs from 4 to 203 here, which gives 50 waves that may bring two mice; more than
    // five pairs is a wide margin for a coin.
    EXPECT_GT(twos, 5);
}

TEST_F(MiniHitMouseSceneTest, AHitFastMouseThrowsThreeStarsIntoTheScore) {
    startRound();
    Mouse* mouse = mouseInZone(MOUSE_FAST);
    const int lane = laneOf(mouse);
    tapLane(lane);
    EXPECT_EQ(mouse->getState(), MOUSESTATE_DEAD);
    EXPECT_EQ(mouse->getCurrentMovementIndex(), 5);
    EXPECT_EQ(plays("Minigames/Sound/hitmouse.ogg"), 1);
    EXPECT_EQ(plays("Minigames/Sound/coin2.ogg"), 1);
    // The hit itself pays nothing. Each star adds its point when it lands, which is why the score
    // reads 3 and coin1 has played three times only after the wait.
    EXPECT_EQ(m_round->getScore(), 0);
    runSeconds(1.2f);
    EXPECT_EQ(m_round->getScore(), 3);
    EXPECT_EQ(plays("Minigames/Sound/coin1.ogg"), 3);
    EXPECT_EQ(onScreen<engine::ui::Text>("Label_Coin")->getString(), "3");
    // The mouse goes when its die movement ends, and its removal cuts no sound.
    EXPECT_TRUE(m_round->getMice().empty());
    EXPECT_EQ(plays("Minigames/Sound/hitmouse.ogg", true), 0);
    EXPECT_EQ(plays("Minigames/Sound/coin2.ogg", true), 0);
}

TEST_F(MiniHitMouseSceneTest, AMouseOutsideTheZoneIsMissedWithTheLanesSound) {
    startRound();
    // The first wave left only a few frames ago, so its mouse is still short of the hit zone.
    Mouse* mouse = m_round->getMice().back();
    const int lane = laneOf(mouse);
    tapLane(lane);
    EXPECT_EQ(mouse->getState(), MOUSESTATE_RUNNING);
    EXPECT_EQ(plays("Minigames/Sound/hit" + std::to_string(lane + 1) + ".ogg"), 1);
    EXPECT_EQ(plays("Minigames/Sound/hitmouse.ogg"), 0);
}

TEST_F(MiniHitMouseSceneTest, ATapWithNoRunningMouseOnlySwingsTheHammer) {
    startRound();
    // Dead mice stay in the list but no longer count as targets, so the tap is neither a hit nor a
    // miss.
    for (Mouse* mouse : m_round->getMice()) {
        mouse->setState(MOUSESTATE_DEAD);
    }
    engine::AudioEngine::instance().clearHistory();
    tapLane(0);
    EXPECT_EQ(m_round->getHammer()->getCurrentMovementIndex(), 0);
    EXPECT_EQ(m_round->getScore(), 0);
    for (const auto& play : engine::AudioEngine::instance().getHistory()) {
        // The prefix covers hitmouse.ogg as well as the four lane sounds hit1.ogg to hit4.ogg, so
        // neither kind may have played.
        EXPECT_EQ(play.path.find("Minigames/Sound/hit"), std::string::npos) << play.path;
    }
}

TEST_F(MiniHitMouseSceneTest, AnEscapedMouseTakesItsSecondsOffTheTime) {
    startRound();
    Mouse* mouse = m_round->getMice().back();
    mouse->setMouse(MOUSE_FAST); // runs as a plain one, costs as a fast one
    const int before = m_round->getTimeLeft();
    // Long enough for a plain run to reach its end. The penalty is taken later, together with the
    // decreasetime sound, so the time is compared only after a further wait.
    runSeconds(6.05f);
    const std::vector<Mouse*> mice = m_round->getMice();
    EXPECT_TRUE(std::find(mice.begin(), mice.end(), mouse) == mice.end());
    EXPECT_EQ(plays("Minigames/Sound/escape.ogg"), 1);
    runSeconds(1.2f);
    EXPECT_EQ(plays("Minigames/Sound/decreasetime.ogg"), 1);
    // Seven seconds of ticks and the ten of the fast mouse.
    EXPECT_EQ(m_round->getTimeLeft(), before - 7 - 10);
}

TEST_F(MiniHitMouseSceneTest, APenaltyToZeroEndsTheRoundAtTheNextTick) {
    startRound();
    m_round->getMice().back()->setMouse(MOUSE_ZIGZAG);
    // Steps one frame at a time to stop right at the escape. The limit of 600 frames, ten seconds,
    // keeps a mouse that never escapes from hanging the test.
    for (int frame = 0; frame < 600 && plays("Minigames/Sound/escape.ogg") == 0; ++frame) {
        support::runFrames(1);
    }
    ASSERT_EQ(plays("Minigames/Sound/escape.ogg"), 1);
    // Set between the escape and the moment its penalty lands. The zigzag mouse costs 5, so 3 - 5
    // would go below zero, and the time must stop at 0.
    m_round->setTimeLeft(3);
    for (int frame = 0; frame < 120 && plays("Minigames/Sound/decreasetime.ogg") == 0; ++frame) {
        support::runFrames(1);
    }
    ASSERT_EQ(plays("Minigames/Sound/decreasetime.ogg"), 1);
    EXPECT_EQ(m_round->getTimeLeft(), 0);
    // Reaching zero through a penalty does not open the panel; the timer's next tick, at most a
    // second away, does.
    EXPECT_EQ(m_round->getPanelState(), MiniBaseLayer::PANEL_PLAYING);
    runSeconds(1.0f);
    EXPECT_EQ(m_round->getPanelState(), MiniBaseLayer::PANEL_OVER);
    EXPECT_NE(m_round->getGameOverPanel(), nullptr);
    // No more waves once the round is over.
    const int waves = m_round->getWaves();
    runSeconds(8.0f);
    EXPECT_EQ(m_round->getWaves(), waves);
}

TEST_F(MiniHitMouseSceneTest, TimeUpOpensTheGameOverPanelWithTheFinalScore) {
    startRound();
    m_round->setScore(40);
    m_round->setTimeLeft(1);
    runSeconds(1.05f);
    ASSERT_NE(m_round->getGameOverPanel(), nullptr);
    EXPECT_EQ(onScreen<engine::ui::Text>("Label_Time")->getString(), "0:00");
    // A score of 40 meets the target shown at the start of the round, so no retry is offered. The
    // retry test ends its round with 12 and finds the button.
    EXPECT_FALSE(findIn(m_round->getGameOverPanel(), "Button_Retry")->isVisible());
}

TEST_F(MiniHitMouseSceneTest, StarsLandingAfterTheRoundEndedCountNothing) {
    startRound();
    tapLane(laneOf(mouseInZone(MOUSE_ZIGZAG)));
    // Called while the two stars of the zigzag mouse are still in flight, so they land in a
    // finished round.
    m_round->showGameOverPanel();
    runSeconds(1.2f);
    EXPECT_EQ(m_round->getScore(), 0);
}

TEST_F(MiniHitMouseSceneTest, PausingFreezesTheMiceAndTheTimerButNotTheStarsInFlight) {
    startRound();
    Mouse* hitOne = mouseInZone(MOUSE_PLAIN);
    tapLane(laneOf(hitOne));
    // The mouse that was hit is dying, so a new wave supplies one that still runs and can show the
    // freeze.
    m_round->createMouseWave();
    Mouse* runner = m_round->getMice().back();
    const float y = runner->getPosition().y;
    const int time = m_round->getTimeLeft();
    m_round->showPausePanel();
    runSeconds(2.0f);
    EXPECT_FLOAT_EQ(runner->getPosition().y, y);
    EXPECT_EQ(m_round->getTimeLeft(), time);
    // The star of the plain mouse lands during the pause and still counts, while the runner and
    // the clock stand still.
    EXPECT_EQ(m_round->getScore(), 1);
    m_round->resumeGame();
    runSeconds(0.5f);
    EXPECT_GT(runner->getPosition().y, y);
}

TEST_F(MiniHitMouseSceneTest, RetryStartsAFreshRoundWithItsMusic) {
    startRound();
    m_round->setScore(12);
    m_round->showGameOverPanel();
    runSeconds(1.5f);
    tapNode("Button_Retry");
    support::runFrames(1);
    auto* fresh = support::runningChild<MiniHitMouseScene>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, m_round);
    EXPECT_EQ(fresh->getScore(), 0);
    EXPECT_EQ(fresh->getTimeLeft(), MiniHitMouseScene::kRoundSeconds);
    // The old round went after the new one had started its music; the music plays on.
    EXPECT_TRUE(engine::AudioEngine::instance().isMusicPlaying());
}

// The armature as built, in both language folders: the hammer's strike and rest, then run and die of the zigzag, the
// fast and the plain mouse, each showing its own pictures.
TEST_F(MiniTest, TheArmatureHoldsTheHammerAndTheThreeMiceInBothFolders) {
    // One row for each movement, in index order; a null means that the slot shows no picture in
    // that movement.
    const struct {
        const char* hammer;
        const char* body;
        const char* eyes;
    } movements[] = {{"hammer.png", nullptr, nullptr},
                     {"hammer.png", nullptr, nullptr},
                     {nullptr, "mouse_body_zig.png", "mouse_eyes_open.png"},
                     {nullptr, "mouse_body_zig.png", "mouse_eyes_dizzy.png"},
                     {nullptr, "mouse_body_fast.png", "mouse_eyes_open.png"},
                     {nullptr, "mouse_body_fast.png", "mouse_eyes_dizzy.png"},
                     {nullptr, "mouse_body_plain.png", "mouse_eyes_open.png"},
                     {nullptr, "mouse_body_plain.png", "mouse_eyes_dizzy.png"}};
    const auto shown = [](const engine::ArmatureNode& armature, const char* slot) -> std::string {
        const engine::Slot* found = armature.getSkeleton().findSlot(slot);
        return found && found->attachment ? found->attachment->name : "";
    };
    for (const char* folder : {"Minigames_en/", "Minigames_ch/"}) {
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSheet(std::string(folder) + "HitMouse/hitmouse.plist"));
        ASSERT_TRUE(engine::ArmatureLibrary::instance().loadFile(std::string(folder) + "HitMouse/HitMouseAni.json"));
        engine::ArmatureNode* armature = engine::ArmatureNode::create("HitMouseAni");
        ASSERT_NE(armature, nullptr);
        m_scene->addChild(armature);
        ASSERT_EQ(armature->getMovementCount(), 8);
        for (int index = 0; index < 8; ++index) {
            armature->play(index);
            // A short step applies the first pose of the movement, so the slots hold its pictures
            // before they are read.
            armature->update(0.01f);
            const auto& expected = movements[index];
            EXPECT_EQ(shown(*armature, "hammer"), expected.hammer ? expected.hammer : "") << folder << index;
            EXPECT_EQ(shown(*armature, "body"), expected.body ? expected.body : "") << folder << index;
            EXPECT_EQ(shown(*armature, "eyes"), expected.eyes ? expected.eyes : "") << folder << index;
        }
        // The node leaves the scene before its data is unloaded. Both folders use the same
        // armature name, so the first must be gone before the second is loaded, or the second pass
        // could check the wrong one.
        armature->removeFromParent();
        engine::ArmatureLibrary::instance().unloadFile(std::string(folder) + "HitMouse/HitMouseAni.json");
        engine::SpriteFrameCache::instance().removeSheet(std::string(folder) + "HitMouse/hitmouse.plist");
    }
}
