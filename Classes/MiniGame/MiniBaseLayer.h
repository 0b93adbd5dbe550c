#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Touch;
}

namespace engine::ui {
class Widget;
}

// Step length of a panel element's pop-in: 0.05, 0.1 or 0.15 s.
enum MINI_FORM_SHOW_SPEED {
    MINI_FORM_SHOW_SPEED_FAST = 0,
    MINI_FORM_SHOW_SPEED_NORMAL = 1,
    MINI_FORM_SHOW_SPEED_SLOW = 2
};

// The base of the three mini-game rounds: the score, the pause panel (restart, quit, close), the game-over
// panel that holds the score against the game's target, the sound muted while paused, the round's moving
// objects frozen with it, and the back key (pause, resume, quit by panel state). Each game builds its
// playfield, runs its timer and rules, calls showGameOverPanel when its round ends, and overrides the hooks
// it needs. The panels go into the layer's scene above the layer, so they keep moving while it is frozen.
class MiniBaseLayer : public engine::Layer {
public:
    enum PanelState { PANEL_PLAYING = 0, PANEL_PAUSED = 1, PANEL_OVER = 2 };
    // The phase every game gives the end of its round: rewards that land later count nothing.
    static constexpr int kPhaseOver = 6;

    ~MiniBaseLayer() override;

    virtual void showPausePanel();
    virtual void showGameOverPanel();
    virtual void resumeGame();
    // The base part: the volumes back, the ad away, the round's sounds stopped. Each game then replaces the
    // scene with a new round.
    virtual void restartGame();
    // The volumes back and the sounds stopped; a won round leaves the world with result 1, a lost one goes back
    // to the loading screen and the list.
    virtual void quitGame();
    // Redraws the game's labels; nothing here.
    virtual void refresh() {}
    virtual void pauseMiniGame();
    virtual void resumeMiniGame();

    // Stops the node's actions, sets its scale to 0 and pops it in (1.3, 0.9, 1.0) after `delay` seconds.
    static void delayShowNode(engine::Node* node, float delay, MINI_FORM_SHOW_SPEED speed);

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode key) override;

    [[nodiscard]] int getScore() const { return m_score; }
    void setScore(int score) { m_score = score; }
    [[nodiscard]] int getPanelState() const { return m_panelState; }
    [[nodiscard]] int getPhase() const { return m_phase; }
    // The game table's target of this game.
    [[nodiscard]] int getTarget() const;
    [[nodiscard]] bool isWon() const { return m_score >= getTarget(); }
    [[nodiscard]] engine::ui::Widget* getPausePanel() const { return m_pausePanel; }
    [[nodiscard]] engine::ui::Widget* getGameOverPanel() const { return m_gameOverPanel; }

protected:
    // The language folder is taken here, once.
    explicit MiniBaseLayer(int gameIndex);

    // Sends every touch that begins on the screen to onTouchBegan while the layer lives.
    void listenForTouches();
    virtual bool onTouchBegan(const engine::Touch& touch) = 0;

    void addPausableNode(engine::Node* node);
    void removePausableNode(engine::Node* node);
    // Plays the button sound, then runs `action`, when a touch on the widget ends.
    static void onButtonEnded(engine::ui::Widget* button, std::function<void()> action);

    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    int m_score = 0;
    int m_panelState = PANEL_PLAYING;
    bool m_volumesSaved = false;
    int m_gameIndex;
    engine::ui::Widget* m_gamePanel = nullptr;
    engine::ui::Widget* m_pausePanel = nullptr;
    engine::ui::Widget* m_gameOverPanel = nullptr;
    std::vector<engine::RefPtr<engine::Node>> m_pausableNodes;
    engine::Vec2 m_pauseButtonPosition;
    int m_phase = 0;
    std::string m_folder;

private:
    void restoreVolumes();
    // Loads a panel's layout, centres it and opens its board for a native ad; null when it cannot be read.
    engine::ui::Widget* loadPanel(const std::string& file, bool native, engine::Node*& board);
    void addPanel(engine::ui::Widget* panel);
};
