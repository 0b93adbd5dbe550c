/*
 * Drives the pause and game over panels that the mini games share, through a bare round that has
 * no game of its own. The fixture pushes that round over the test's scene, and the tests then open
 * panels directly or by the back key, let them play out and tap their buttons by name. Sound
 * volumes live in one audio engine shared with the rest of the program, so several tests check
 * that a pause hands them back. How a round was left shows in m_result, or in the scene that runs
 * afterwards.
 */
#include "MiniFixture.h"

#include "MiniGame/MiniBaseLayer.h"
#include "MiniGame/MiniLoadingLayer.h"

#include "App/createInitialised.h"

#include "engine/actions/MoveBy.h"
#include "engine/ui/Text.h"

using mini::MiniTest;

namespace {

// A round of hit the mouse's table row (target 40) with nothing on its playfield but one moving node, which it
// registers as pausable, and one that it does not.
class TestRound : public MiniBaseLayer {
public:
    TestRound() : MiniBaseLayer(0) {}
    bool init() {
        // The pause panel's close button is expected at this same spot, see
        // TheCloseButtonTakesThePauseButtonsPlaceAndResumes.
        m_pauseButtonPosition = {600.0f, 900.0f};
        mover = engine::Node::create();
        addChild(mover);
        addPausableNode(mover);
        flyer = engine::Node::create();
        addChild(flyer);
        return true;
    }
    // Counts the restarts on top of the base behaviour, so that a test can tell that the button
    // really led here.
    void restartGame() override {
        MiniBaseLayer::restartGame();
        ++restarts;
    }
    bool onTouchBegan(const engine::Touch&) override { return false; }
    engine::Node* mover = nullptr;
    engine::Node* flyer = nullptr;
    int restarts = 0;
};

class MiniBaseLayerTest : public MiniTest {
protected:
    void SetUp() override {
        MiniTest::SetUp();
        // The round is pushed over the test's scene, as the world is over the game's.
        engine::Scene* scene = engine::Scene::create();
        m_round = createInitialised<TestRound>();
        scene->addChild(m_round);
        engine::Stage::instance().push(scene);
        support::runFrames(1);
    }
    static engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

    TestRound* m_round = nullptr;
};

} // namespace

// The key toggles: the first press pauses, the second resumes and drops the panel, and the third
// must work like the first. The panel pointer is null whenever the round is playing.
TEST_F(MiniBaseLayerTest, TheBackKeyPausesResumesAndPausesAgain) {
    const int expected[] = {MiniBaseLayer::PANEL_PAUSED, MiniBaseLayer::PANEL_PLAYING, MiniBaseLayer::PANEL_PAUSED};
    for (int state : expected) {
        pressBack();
        EXPECT_EQ(m_round->getPanelState(), state);
        EXPECT_EQ(m_round->getPausePanel() != nullptr, state == MiniBaseLayer::PANEL_PAUSED);
    }
}

// Both nodes get the same move of 100 in one second, so the difference after the pause comes from
// addPausableNode alone. Half a second takes the flyer to about 50; the bound of 40 leaves slack
// for frame steps.
TEST_F(MiniBaseLayerTest, PausingMutesAndFreezesOnlyTheRoundAndItsPausableNodes) {
    m_round->mover->runAction(engine::MoveBy::create(1.0f, {100.0f, 0.0f}));
    m_round->flyer->runAction(engine::MoveBy::create(1.0f, {100.0f, 0.0f}));
    m_round->showPausePanel();
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.0f);
    runSeconds(0.5f);
    EXPECT_FLOAT_EQ(m_round->mover->getPosition().x, 0.0f);
    EXPECT_GT(m_round->flyer->getPosition().x, 40.0f);
    // The panel sits above the round in its scene, not frozen with it.
    EXPECT_EQ(m_round->getPausePanel()->getParent(), m_round->getScene());
}

// The first pause sets both volumes to 0. If the second one saved the current volumes again, it
// would save those zeros and resuming would leave the game silent instead of at 0.8 and 0.5.
TEST_F(MiniBaseLayerTest, APauseWhilePausedKeepsTheVolumesToRestore) {
    audio().setMusicVolume(0.8f);
    audio().setEffectsVolume(0.5f);
    m_round->showPausePanel();
    engine::ui::Widget* first = m_round->getPausePanel();
    m_round->showPausePanel();
    EXPECT_NE(m_round->getPausePanel(), first);
    int panels = 0;
    // Looks for the restart button under each child of the scene, so a first panel left behind by
    // the second pause would make the count 2.
    for (engine::Node* child : m_round->getScene()->getChildren()) {
        panels += findIn(child, "Button_Restart") ? 1 : 0;
    }
    EXPECT_EQ(panels, 1);
    m_round->resumeGame();
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.5f);
    EXPECT_EQ(m_round->getPausePanel(), nullptr);
}

TEST_F(MiniBaseLayerTest, RestartAndQuitGiveTheSoundBack) {
    audio().setMusicVolume(0.7f);
    audio().setEffectsVolume(0.4f);
    m_round->showPausePanel();
    // The panel gets a second to open before its button is tapped.
    runSeconds(1.0f);
    tapNode("Button_Restart");
    EXPECT_EQ(m_round->restarts, 1);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.4f);
    // Pausing again after the restart shows that the restored volumes are saved and given back a
    // second time, now by way of quitting.
    m_round->showPausePanel();
    runSeconds(1.0f);
    tapNode("Button_Quit");
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.4f);
}

TEST_F(MiniBaseLayerTest, TheCloseButtonTakesThePauseButtonsPlaceAndResumes) {
    m_round->showPausePanel();
    runSeconds(1.0f);
    auto* close = onScreen<engine::ui::Widget>("Button_Close");
    ASSERT_NE(close, nullptr);
    // World position, because the button is nested in the panel while the pause button's place is
    // given for the round.
    const engine::Vec2 at = close->getWorldPosition();
    EXPECT_NEAR(at.x, 600.0f, 0.01f);
    EXPECT_NEAR(at.y, 900.0f, 0.01f);
    tapNode("Button_Close");
    EXPECT_EQ(m_round->getPanelState(), MiniBaseLayer::PANEL_PLAYING);
    EXPECT_FALSE(m_round->isPaused());
}

// Reaching the target is enough: 40 of 40 wins and 39 loses. The same round shows its panel once
// per case, so each call also has to replace the panel of the case before.
TEST_F(MiniBaseLayerTest, TheGameOverPanelHoldsTheScoreAgainstTheTarget) {
    const struct {
        int score;
        bool won;
    } cases[] = {{40, true}, {39, false}, {0, false}, {55, true}};
    for (const auto& c : cases) {
        m_round->setScore(c.score);
        m_round->showGameOverPanel();
        runSeconds(1.5f);
        EXPECT_EQ(m_round->getPhase(), MiniBaseLayer::kPhaseOver);
        EXPECT_EQ(m_round->getPanelState(), MiniBaseLayer::PANEL_OVER);
        engine::Node* panel = m_round->getGameOverPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(findIn(panel, "Img_Success_Title")->isVisible(), c.won) << c.score;
        EXPECT_EQ(findIn(panel, "Img_Fail_Title")->isVisible(), !c.won) << c.score;
        // The score has one label for a win and another for a loss, and the unused one must be
        // hidden. The third label holds the target in both cases.
        auto* shown = findIn<engine::ui::Text>(panel, c.won ? "Label_Ticket_1" : "Label_Ticket_2");
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->getString(), std::to_string(c.score));
        EXPECT_FALSE(findIn(panel, c.won ? "Label_Ticket_2" : "Label_Ticket_1")->isVisible());
        EXPECT_EQ(findIn<engine::ui::Text>(panel, "Label_Ticket_3")->getString(), "40");
        EXPECT_EQ(findIn(panel, "Button_Retry")->isVisible(), !c.won);
        // A won round offers no retry, so the quit button moves to the middle of the board.
        if (c.won) {
            engine::Node* board = findIn(panel, "Panel_Board");
            EXPECT_FLOAT_EQ(findIn(panel, "Button_Quit")->getPosition().x, board->getContentSize().width / 2.0f);
        }
        const auto& plays = audio().getHistory();
        // The history keeps the sounds in the order they were played, so the last entry belongs to
        // the panel just shown.
        ASSERT_FALSE(plays.empty());
        EXPECT_EQ(plays.back().path, c.won ? "Minigames/Sound/gamewin.ogg" : "Minigames/Sound/gameover.ogg");
    }
    // Never two panels at once.
    int panels = 0;
    // The last case is a win, whose retry button is hidden, but findIn finds hidden nodes too, so
    // the button still marks a game over panel.
    for (engine::Node* child : m_round->getScene()->getChildren()) {
        panels += findIn(child, "Button_Retry") ? 1 : 0;
    }
    EXPECT_EQ(panels, 1);
}

// The result is there as soon as the key is handled, while the change back to the test's scene is
// checked a frame later.
TEST_F(MiniBaseLayerTest, BackOnAWonGameOverLeavesTheWorldWithResultOne) {
    m_round->setScore(40);
    m_round->showGameOverPanel();
    pressBack();
    EXPECT_EQ(m_result, 1);
    support::runFrames(1);
    EXPECT_EQ(running(), m_scene);
}

// One point short of the target, the same key does not leave the world: no result is reported and
// the loading layer comes up for another try.
TEST_F(MiniBaseLayerTest, BackOnALostGameOverGoesBackToTheLoadingScreen) {
    m_round->setScore(39);
    m_round->showGameOverPanel();
    pressBack();
    support::runFrames(1);
    EXPECT_FALSE(m_result.has_value());
    EXPECT_NE(support::runningChild<MiniLoadingLayer>(), nullptr);
}

// No game over panel is shown here, so the result must come from comparing the score of 41 with
// the target of 40 at the moment of quitting.
TEST_F(MiniBaseLayerTest, QuittingFromThePauseWithTheTargetReachedCountsAsWon) {
    m_round->setScore(41);
    m_round->showPausePanel();
    runSeconds(1.0f);
    tapNode("Button_Quit");
    EXPECT_EQ(m_result, 1);
}

// The expected heights are the closed places of the board's parts: 230 for the top of the pause
// board and 0 for the bottom of the game over board. The next test shows where the pause board's
// parts go when it opens.
TEST_F(MiniBaseLayerTest, WithoutAdHooksBothPanelsOpenClosed) {
    m_round->showPausePanel();
    engine::Node* top = findIn(m_round->getPausePanel(), "Panel_Board_Top");
    EXPECT_FLOAT_EQ(top->getPosition().y, 230.0f);
    m_round->resumeGame();
    m_round->showGameOverPanel();
    EXPECT_FLOAT_EQ(findIn(m_round->getGameOverPanel(), "Panel_Board_Bottom")->getPosition().y, 0.0f);
}

TEST_F(MiniBaseLayerTest, ALoadedNativeAdOpensThePauseBoardAndIsShownOverIt) {
    std::vector<int> kinds;
    tools()->isNativeAdLoadedHook = [] { return true; };
    tools()->showNativeAdHook = [&kinds](engine::Rect, int kind) { kinds.push_back(kind); };
    m_round->showPausePanel();
    engine::Node* board = findIn(m_round->getPausePanel(), "Panel_Board");
    // An open board has its top part at the full height of the board and its bottom part hanging
    // below by its own height.
    EXPECT_FLOAT_EQ(findIn(board, "Panel_Board_Top")->getPosition().y, board->getContentSize().height);
    engine::Node* bottom = findIn(board, "Panel_Board_Bottom");
    EXPECT_FLOAT_EQ(bottom->getPosition().y, -bottom->getContentSize().height);
    runSeconds(0.6f);
    // One entry means that the ad was asked for exactly once, with kind 1.
    EXPECT_EQ(kinds, std::vector<int>{1});
}

// Traces the pop over time: scale 0 during the 0.2 s delay, a peak of about 1.3 at 0.3 s, and a
// rest at exactly 1 by 0.55 s. The wide tolerance at 0.2 s allows for growth that has just begun.
TEST_F(MiniBaseLayerTest, PanelElementsPopInAfterTheirDelay) {
    engine::Node* node = engine::Node::create();
    m_round->getScene()->addChild(node);
    MiniBaseLayer::delayShowNode(node, 0.2f, MINI_FORM_SHOW_SPEED_NORMAL);
    EXPECT_FLOAT_EQ(node->getScale(), 0.0f);
    runSeconds(0.2f);
    EXPECT_NEAR(node->getScale(), 0.0f, 0.2f);
    runSeconds(0.1f);
    EXPECT_NEAR(node->getScale(), 1.3f, 0.05f);
    runSeconds(0.25f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
}
