/*
 * Carries what the mini games share around a round: pausing and resuming, the pause and game-over
 * panels, leaving the game, and the Back key. m_panelState decides what Back does, and the pause
 * and panel methods keep it up to date. Pausing mutes the shared audio engine and stops the layer
 * and its registered nodes; each way out of a pause passes through restoreVolumes(). Both panels
 * are loaded by loadPanel(), filled in, popped up piece by piece and attached by addPanel(), with
 * the native ad following half a second later.
 */
#include "MiniGame/MiniBaseLayer.h"

#include "GUI/Form/LayoutNodes.h"
#include "MiniGame/MiniGTools.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameTable.h"
#include "MiniGame/MiniLayout.h"
#include "Platform/SupSDK.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/TouchListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

using engine::ui::TouchEventType;

namespace {

// Seconds for each of the three scale steps in delayShowNode(), indexed by speed: index 1 makes a
// pop of 3 x 0.1 = 0.3 seconds.
constexpr float kPopStep[] = {0.05f, 0.1f, 0.15f};
constexpr int kPanelZOrder = 100;

engine::AudioEngine& audio() {
    return engine::AudioEngine::instance();
}

} // namespace

// The folder is read once here and put directly in front of the panel file names, with no
// separator added.
MiniBaseLayer::MiniBaseLayer(int gameIndex) : m_gameIndex(gameIndex), m_folder(SupSDK::instance()->getGameLanguage()) {}

MiniBaseLayer::~MiniBaseLayer() {
    m_pausableNodes.clear();
}

int MiniBaseLayer::getTarget() const {
    const MiniGameRecord* game = MiniGameTable::getRecord(m_gameIndex);
    // An index without a record gives a target of 0, which the game-over panel then shows.
    return game ? game->target : 0;
}

void MiniBaseLayer::onEnter() {
    engine::Layer::onEnter();
    setKeyboardEnabled(true);
}

void MiniBaseLayer::onExit() {
    setKeyboardEnabled(false);
    engine::Layer::onExit();
}

// Back toggles between playing and paused; in every other state, the game-over one included, it
// leaves the game.
void MiniBaseLayer::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) {
        return;
    }
    switch (m_panelState) {
    case PANEL_PLAYING:
        showPausePanel();
        break;
    case PANEL_PAUSED:
        resumeGame();
        break;
    default:
        quitGame();
        break;
    }
}

void MiniBaseLayer::addPausableNode(engine::Node* node) {
    // The list holds a counted reference, so a registered node stays alive until it is taken off
    // the list, even if it has left the scene.
    m_pausableNodes.emplace_back(node);
}

void MiniBaseLayer::removePausableNode(engine::Node* node) {
    // Erases every entry for the node, so one call is enough even if it was registered twice. This
    // may drop the last reference to it.
    m_pausableNodes.erase(
        std::remove_if(m_pausableNodes.begin(), m_pausableNodes.end(),
                       [node](const engine::RefPtr<engine::Node>& held) { return held.get() == node; }),
        m_pausableNodes.end());
}

// Music at 0.8 is saved as 0.8 by the first pause; a second one finds the flag set and keeps that
// value instead of reading the muted 0.
void MiniBaseLayer::pauseMiniGame() {
    // A second pause must not save the volumes it muted itself, or every resume would restore silence.
    if (!m_volumesSaved) {
        m_volumesSaved = true;
        m_musicVolume = audio().getMusicVolume();
        m_effectsVolume = audio().getEffectsVolume();
    }
    audio().setMusicVolume(0.0f);
    audio().setEffectsVolume(0.0f);
    pause();
    for (const engine::RefPtr<engine::Node>& node : m_pausableNodes) {
        node->pause();
    }
    m_panelState = PANEL_PAUSED;
}

// Undoes pauseMiniGame() and leaves any panel alone. showPausePanel() also falls back on it when
// its panel cannot be shown.
void MiniBaseLayer::resumeMiniGame() {
    restoreVolumes();
    resume();
    for (const engine::RefPtr<engine::Node>& node : m_pausableNodes) {
        node->resume();
    }
    m_panelState = PANEL_PLAYING;
    MiniGTools::getInstance()->hideNativeAd();
}

void MiniBaseLayer::restoreVolumes() {
    // Restart and quit also come here without a pause before them; then there are no saved
    // volumes, and the current ones must stay.
    if (!m_volumesSaved) {
        return;
    }
    m_volumesSaved = false;
    audio().setMusicVolume(m_musicVolume);
    audio().setEffectsVolume(m_effectsVolume);
}

// Shared by the Back key and the panel's close button. The pointer is cleared so that the next
// pause does not remove the same panel again.
void MiniBaseLayer::resumeGame() {
    resumeMiniGame();
    if (m_pausePanel != nullptr) {
        m_pausePanel->removeFromParent();
        m_pausePanel = nullptr;
    }
}

void MiniBaseLayer::restartGame() {
    // The muting sits in the shared audio engine, not in this layer, so without this the next
    // round would start silent.
    restoreVolumes();
    MiniGTools* tools = MiniGTools::getInstance();
    tools->hideNativeAd();
    // Before the next round starts its own music: the old scene goes only after the new one has entered.
    tools->stopAllSound();
}

void MiniBaseLayer::quitGame() {
    restoreVolumes();
    MiniGTools* tools = MiniGTools::getInstance();
    tools->hideNativeAd();
    // Turned off before the scene changes, so another Back during the change cannot quit a second
    // time.
    setKeyboardEnabled(false);
    tools->stopAllSound();
    // A win returns to the main scene; anything else, quitting in mid-round included, loads the
    // mini-game scene again.
    if (isWon()) {
        tools->returnGameMainScene(1);
    } else {
        engine::Stage::instance().replace(MiniGame::loadMiniGame(false));
    }
}

// Hides the node at scale 0, waits, then overshoots to 1.3, dips to 0.9 and settles at 1.0. With a
// delay of 0.6 and a step of 0.1 it is at rest after 0.9 seconds. The node's other actions are
// stopped, and a scale set in the layout is lost.
void MiniBaseLayer::delayShowNode(engine::Node* node, float delay, MINI_FORM_SHOW_SPEED speed) {
    const float step = kPopStep[std::clamp(static_cast<int>(speed), 0, 2)];
    node->stopAllActions();
    node->setScale(0.0f);
    node->runAction(
        engine::Sequence::create({engine::DelayTime::create(delay), engine::ScaleTo::create(step, 1.3f),
                                  engine::ScaleTo::create(step, 0.9f), engine::ScaleTo::create(step, 1.0f)}));
}

void MiniBaseLayer::onButtonEnded(engine::ui::Widget* button, std::function<void()> action) {
    button->setTouchCallback([action = std::move(action)](engine::ui::Widget*, TouchEventType type) {
        // Only a completed tap counts; the press itself and the other touch events do nothing.
        if (type == TouchEventType::Ended) {
            MiniGTools::getInstance()->playEffect(EFFECT_BUTTON);
            action();
        }
    });
}

// Loads a panel and hands its board back through the reference. On null the board may still have
// been set, so callers must test the returned panel first.
engine::ui::Widget* MiniBaseLayer::loadPanel(const std::string& file, bool native, engine::Node*& board) {
    LayoutNodes layout(m_folder + file);
    engine::Node* centre = layout.find("Img_Center");
    board = layout.find("Panel_Board");
    // Searched inside the board only; without a board the lookup is skipped and the completeness
    // check below fails anyway.
    engine::Node* top = board ? layout.find("Panel_Board_Top", board) : nullptr;
    engine::Node* bottom = board ? layout.find("Panel_Board_Bottom", board) : nullptr;
    if (!layout.isComplete()) {
        return nullptr;
    }
    MiniLayout::centre(centre);
    board->setCascadeOpacityEnabled(false);
    // Moves the two strips out of the board to clear it for the ad: with a board 300 high and a
    // bottom strip 80 high, the top goes to y 300 and the bottom to y -80.
    if (native) {
        top->setPositionY(board->getContentSize().height);
        bottom->setPositionY(-bottom->getContentSize().height);
    }
    return layout.getRoot();
}

void MiniBaseLayer::addPanel(engine::ui::Widget* panel) {
    // In the scene the panel is a sibling of the layer's branch, not its child, so it has to be
    // removed through the kept pointer. The layer itself is the parent only while it is in no
    // scene.
    if (engine::Scene* scene = getScene()) {
        scene->addChild(panel, kPanelZOrder);
    } else {
        addChild(panel, kPanelZOrder);
    }
}

void MiniBaseLayer::showPausePanel() {
    // The round stops before the panel is loaded, so each early return below has to resume it.
    pauseMiniGame();
    m_panelState = PANEL_PAUSED;
    if (m_pausePanel != nullptr) {
        m_pausePanel->removeFromParent();
        m_pausePanel = nullptr;
    }
    MiniGTools* tools = MiniGTools::getInstance();
    const bool random = tools->isShowRandomPopAvailable();
    // With a random pop available, the native ad needs both a loaded ad and no rejection; without
    // one, a loaded ad is enough.
    const bool native =
        random ? (tools->isRejectPopAndNative() ? false : tools->isNativeAdLoaded()) : tools->isNativeAdLoaded();
    engine::log("===========   bIsShowNative=%d ,  bIsShowNative=%d   ,  ==================", random, native);
    engine::Node* board = nullptr;
    engine::ui::Widget* panel = loadPanel("Mini_Game_Pause.json", native, board);
    if (panel == nullptr) {
        // Without its panel the pause could not be left: the round goes on.
        resumeMiniGame();
        return;
    }
    // A second lookup over the same tree, this time for the nodes only this panel has. The panel
    // is not attached yet, so returning here leaves nothing on screen.
    LayoutNodes layout(panel, m_folder + "Mini_Game_Pause.json");
    engine::Node* title = layout.find("Img_Title");
    auto* restart = layout.find<engine::ui::Widget>("Button_Restart");
    auto* quit = layout.find<engine::ui::Widget>("Button_Quit");
    auto* close = layout.find<engine::ui::Widget>("Button_Close");
    if (!layout.isComplete()) {
        resumeMiniGame();
        return;
    }
    onButtonEnded(restart, [this] { restartGame(); });
    onButtonEnded(quit, [this] { quitGame(); });
    onButtonEnded(close, [this] { resumeGame(); });
    if (engine::Node* parent = close->getParent()) {
        // The stored position is in world space, while a node is placed in its parent's space;
        // converting it puts the close button exactly on that point.
        close->setPosition(parent->convertToNodeSpace(m_pauseButtonPosition));
    }
    if (random) {
        tools->showPop1();
    }
    delayShowNode(title, 0.2f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(restart, 0.6f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(quit, 0.6f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(close, 0.8f, MINI_FORM_SHOW_SPEED_NORMAL);
    m_pausePanel = panel;
    addPanel(panel);
    // The wait runs on the board itself, so the pointer captured by the callback is the node that
    // carries the action.
    board->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f), engine::CallFunc::create([board, native, random] {
                                      MiniGTools* later = MiniGTools::getInstance();
                                      if (native) {
                                          later->showNativeAd(board, 1);
                                      }
                                      if (random) {
                                          later->showPop2AndConfirm();
                                      }
                                  })}));
}

void MiniBaseLayer::showGameOverPanel() {
    if (m_gameOverPanel != nullptr) {
        m_gameOverPanel->removeFromParent();
        m_gameOverPanel = nullptr;
    }
    // Set before refresh() and before the panel is loaded, so even if the panel fails to load, the
    // round counts as over and Back quits.
    m_phase = kPhaseOver;
    m_panelState = PANEL_OVER;
    refresh();
    MiniGTools* tools = MiniGTools::getInstance();
    // Unlike on the pause panel, a rejection always rules out the native ad here.
    const bool native = tools->isRejectPopAndNative() ? false : tools->isNativeAdLoaded();
    engine::log("===========   bIsShowPop=%d ,  bIsShowNative=%d   ,  ==================", 1, native);
    engine::Node* board = nullptr;
    engine::ui::Widget* panel = loadPanel("Mini_Game_GameOver.json", native, board);
    if (panel == nullptr) {
        return;
    }
    LayoutNodes layout(panel, m_folder + "Mini_Game_GameOver.json");
    engine::Node* success = layout.find("Img_Success_Title");
    engine::Node* fail = layout.find("Img_Fail_Title");
    auto* wonScore = layout.find<engine::ui::Text>("Label_Ticket_1");
    auto* lostScore = layout.find<engine::ui::Text>("Label_Ticket_2");
    auto* target = layout.find<engine::ui::Text>("Label_Ticket_3");
    engine::Node* boardBackground = layout.find("Img_Board_Bg");
    engine::Node* bonus = layout.find("Img_Bonus");
    engine::Node* targetPicture = layout.find("Img_Target");
    auto* retry = layout.find<engine::ui::Widget>("Button_Retry");
    auto* quit = layout.find<engine::ui::Widget>("Button_Quit");
    if (!layout.isComplete()) {
        return;
    }
    const bool won = isWon();
    tools->playEffect(won ? MUSIC_GAME_WIN : MUSIC_GAME_OVER);
    success->setVisible(won);
    fail->setVisible(!won);
    SupSDK::instance()->showPopAD(won ? "success" : "failed");
    // Both labels get the same score, and only the one that matches the result is shown.
    wonScore->setString(std::to_string(m_score));
    lostScore->setString(std::to_string(m_score));
    wonScore->setVisible(won);
    lostScore->setVisible(!won);
    target->setString(std::to_string(getTarget()));
    onButtonEnded(retry, [this] { restartGame(); });
    onButtonEnded(quit, [this] { quitGame(); });
    // A won round offers no retry, so quit moves to the middle: x 300 on a board 600 wide.
    if (won) {
        retry->setVisible(false);
        retry->setTouchEnabled(false);
        quit->setPositionX(board->getContentSize().width / 2.0f);
    }
    tools->showPop1();
    delayShowNode(won ? success : fail, 0.2f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(boardBackground, 0.2f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(bonus, 0.6f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(won ? wonScore : lostScore, 0.7f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(targetPicture, 0.8f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(target, 0.9f, MINI_FORM_SHOW_SPEED_NORMAL);
    // After a win this only scales a button that stays invisible and untouchable.
    delayShowNode(retry, 1.0f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(quit, 1.0f, MINI_FORM_SHOW_SPEED_NORMAL);
    m_gameOverPanel = panel;
    addPanel(panel);
    board->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f), engine::CallFunc::create([board, native] {
                                      MiniGTools* later = MiniGTools::getInstance();
                                      if (native) {
                                          later->showNativeAd(board, 0);
                                      }
                                      later->showPop2();
                                  })}));
}

void MiniBaseLayer::listenForTouches() {
    // Each call adds another listener, so a second call for the same layer would deliver every
    // touch twice. Only the start of a touch is handled.
    auto* listener = engine::TouchListener::create();
    listener->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    engine::Stage::instance().getEventDispatcher().addListenerForNode(listener, this);
}
