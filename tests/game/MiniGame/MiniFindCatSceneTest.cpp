/*
 * Plays find the cat from its countdown to the end of a game, with taps at the places where the
 * boxes are drawn. The game sits in phase 1 during the countdown and the swaps, opens phase 2 for
 * the pick, and falls back to phase 1 once a box is picked. Most tests therefore wait with
 * untilPick, look up a box by its state, tap it and then let time pass before reading score,
 * labels or panel. The fixed waits depend on the game's own timing and have to change with it.
 */
#include "MiniFixture.h"

#include "MiniGame/Box.h"
#include "MiniGame/FindCatLevel.h"
#include "MiniGame/MiniFindCatScene.h"
#include "MiniGame/MiniFishingScene.h"
#include "MiniGame/MiniGamePreview.h"

#include "engine/ui/Text.h"

#include <cstdlib>

using mini::MiniTest;

namespace {

// A game of find the cat pushed over the test's scene.
class MiniFindCatTest : public MiniTest {
protected:
    void SetUp() override {
        MiniTest::SetUp();
        // Seeded before the scene exists, so that whatever it draws while being built repeats as
        // well.
        srand48(6);
        engine::Stage::instance().push(MiniFindCatScene::createScene());
        support::runFrames(1);
        m_game = support::runningChild<MiniFindCatScene>();
        ASSERT_NE(m_game, nullptr);
    }

    // Runs until the player may pick (the countdown, the look at the cat, the swaps); false if that never came.
    bool untilPick() const {
        // The limit of 1200 frames turns a game that never reaches the pick into a failed
        // assertion instead of an endless loop.
        for (int frame = 0; frame < 60 * 20; ++frame) {
            if (m_game->getPhase() == 2) {
                return true;
            }
            support::runFrames(1);
        }
        return false;
    }
    // Goes by slot, not by box, and skips slots without a box, since a round may use fewer than
    // MAX_BOXES. Before the first round is laid out the result is null.
    [[nodiscard]] Box* catBox() const {
        for (int slot = 0; slot < FindCatLevel::MAX_BOXES; ++slot) {
            Box* box = m_game->getBoxByIndex(slot);
            if (box && box->getState() == BOX_STATE_CAT) {
                return box;
            }
        }
        return nullptr;
    }
    [[nodiscard]] Box* emptyBox() const {
        for (int slot = 0; slot < FindCatLevel::MAX_BOXES; ++slot) {
            Box* box = m_game->getBoxByIndex(slot);
            if (box && box->getState() == BOX_STATE_EMPTY) {
                return box;
            }
        }
        return nullptr;
    }
    // Box positions are relative to the box layer, whereas a tap needs a place in the world, so
    // the layer does the conversion.
    void tapBox(Box* box) const { tap(m_game->getBoxLayer()->convertToWorldSpace(box->getPosition())); }
    [[nodiscard]] std::string label(const char* name) const { return onScreen<engine::ui::Text>(name)->getString(); }

    MiniFindCatScene* m_game = nullptr;
};

} // namespace

TEST_F(MiniFindCatTest, TapsDuringTheCountdownFindNoBoxAndDoNothing) {
    EXPECT_EQ(m_game->getBoxByIndex(0), nullptr) << "no round laid out yet";
    // These are the columns where the two boxes of round one will stand.
    for (float x : {160.0f, 480.0f}) {
        tap({x, 384.0f});
    }
    EXPECT_EQ(m_game->getPhase(), 1);
    EXPECT_EQ(m_game->getScore(), 0);
    ASSERT_TRUE(untilPick());
}

TEST_F(MiniFindCatTest, RoundOneHasTwoBoxesAndOneSwapThatMovesTheCat) {
    // Late enough for the boxes to be laid out and early enough for the swap to be still ahead, so
    // the slot read below is the one the cat starts from.
    runSeconds(2.5f);
    ASSERT_EQ(m_game->getBoxCount(), 2);
    Box* cat = catBox();
    ASSERT_NE(cat, nullptr);
    const int slot = cat->getTarget();
    EXPECT_EQ(m_game->getRound(), 2) << "the counter names the next round once one is laid out";
    ASSERT_TRUE(untilPick());
    EXPECT_EQ(m_game->getSwapsDone(), 1);
    EXPECT_NE(cat->getTarget(), slot);
    // The lookup by slot has to follow the swap, or a tap would open the wrong box.
    EXPECT_EQ(m_game->getBoxByIndex(cat->getTarget()), cat);
}

TEST_F(MiniFindCatTest, TapsBesideTheBoxesPickNothing) {
    ASSERT_TRUE(untilPick());
    // Midway between the two columns and below the boxes. Staying in phase 2 means that the pick
    // is still open.
    tap({320.0f, 120.0f});
    EXPECT_EQ(m_game->getPhase(), 2);
}

TEST_F(MiniFindCatTest, RightPicksPayTheRowsStarsAndLeadToHarderRounds) {
    // Rounds 1 to 7: boxes and the stars of a right pick.
    const int boxes[] = {2, 2, 2, 2, 2, 3, 3};
    const int stars[] = {1, 1, 1, 2, 2, 2, 3};
    int score = 0;
    for (int round = 1; round <= 7; ++round) {
        ASSERT_TRUE(untilPick()) << "round " << round;
        EXPECT_EQ(m_game->getBoxCount(), boxes[round - 1]) << "round " << round;
        EXPECT_EQ(m_game->getSwapsDone(), FindCatLevel::forRound(round).swaps) << "round " << round;
        tapBox(catBox());
        EXPECT_EQ(m_game->getPhase(), 1);
        // The stars have arrived by now, but the next round is laid out only 2 s after the pick,
        // so the labels are read in between. Seven right picks add up to 1 + 1 + 1 + 2 + 2 + 2 + 3
        // = 12.
        runSeconds(1.8f);
        score += stars[round - 1];
        EXPECT_EQ(m_game->getScore(), score) << "round " << round;
        EXPECT_EQ(label("Label_Coin"), std::to_string(score));
        EXPECT_EQ(label("Label_Round"), std::to_string(round + 1)) << "the label names the round to come";
    }
}

// The reveal comes in steps: the picked box opens at once, the cat's box follows within 0.6 s, and
// the game over panel is up by 2.1 s.
TEST_F(MiniFindCatTest, AWrongPickShowsWhereTheCatWasAndEndsTheGame) {
    ASSERT_TRUE(untilPick());
    Box* wrong = emptyBox();
    Box* cat = catBox();
    tapBox(wrong);
    EXPECT_EQ(wrong->getCurrentMovementIndex(), Box::MOVEMENT_OPEN_WRONG);
    EXPECT_EQ(cat->getCurrentMovementIndex(), Box::MOVEMENT_REST_CAT) << "not yet";
    runSeconds(0.6f);
    EXPECT_EQ(cat->getCurrentMovementIndex(), Box::MOVEMENT_OPEN_CAT);
    runSeconds(1.5f);
    EXPECT_EQ(m_game->getPanelState(), MiniBaseLayer::PANEL_OVER);
    EXPECT_EQ(m_game->getScore(), 0);
    EXPECT_FALSE(m_game->isWon());
}

TEST_F(MiniFindCatTest, PausingFreezesTheSwaps) {
    // The first round is on the floor and the boxes have not moved yet.
    runSeconds(3.5f);
    ASSERT_EQ(m_game->getBoxCount(), 2);
    m_game->showPausePanel();
    // Far longer than the single 0.75 s swap of round one, so a swap that ran on during the pause
    // would show in the count.
    runSeconds(3.0f);
    EXPECT_EQ(m_game->getSwapsDone(), 0);
    m_game->resumeGame();
    ASSERT_TRUE(untilPick());
    EXPECT_EQ(m_game->getSwapsDone(), 1);
}

TEST_F(MiniFindCatTest, ThePreviewsStartFindTheCatAndFishing) {
    // These layers are never added to a scene, so the references keep them alive until the test
    // ends.
    engine::RefPtr<MiniBaseLayer> findCat(MiniGamePreview::createGameLayer(1));
    engine::RefPtr<MiniBaseLayer> fishing(MiniGamePreview::createGameLayer(2));
    EXPECT_NE(dynamic_cast<MiniFindCatScene*>(findCat.get()), nullptr);
    EXPECT_NE(dynamic_cast<MiniFishingScene*>(fishing.get()), nullptr);
    EXPECT_EQ(findCat->getTarget(), 20);
    EXPECT_EQ(fishing->getTarget(), 35);
}

TEST_F(MiniFindCatTest, TheBoxesOfARoundGoWithoutStoppingOtherSounds) {
    ASSERT_TRUE(untilPick());
    tapBox(catBox());
    // A sound that is still on when the round is laid out anew 2 s after the pick and the old boxes go.
    const unsigned loop = tools()->playEffect(EFFECT_ROPE, true);
    ASSERT_NE(loop, 0U);
    runSeconds(2.1f);
    ASSERT_EQ(m_game->getPhase(), 1);
    EXPECT_TRUE(engine::AudioEngine::instance().isEffectPlaying(loop));
    // Leaving the game stops every sound.
    engine::Stage::instance().pop();
    support::runFrames(2);
    EXPECT_FALSE(engine::AudioEngine::instance().isEffectPlaying(loop));
}
