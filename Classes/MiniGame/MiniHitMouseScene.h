#pragma once

#include "MiniGame/MiniBaseLayer.h"
#include "MiniGame/Mouse.h"

#include "engine/core/Geometry.h"

#include <array>
#include <vector>

namespace engine {
class ArmatureNode;
class ParticleBatch;
class Scene;
class Touch;
namespace ui {
class Text;
}
} // namespace engine

// Hit the mouse: for two minutes mice run up four lanes; a tap brings the hammer down on a lane's hit zone.
// A hit mouse throws stars into the score (1, 2 or 3 by kind), an escaped one a clock piece that takes 2, 5 or
// 10 s off the time. A wave every 4 s; from the fifth on, zigzag and fast mice and sometimes two at once.
// Won with 40 points.
class MiniHitMouseScene : public MiniBaseLayer {
public:
    static constexpr int kRoundSeconds = 120;
    static constexpr float kWaveInterval = 4.0f;
    static constexpr float kHitZoneBottom = 540.0f;
    static constexpr float kHitZoneHeight = 100.0f;
    static constexpr int kPhaseCountdown = 0;
    static constexpr int kPhasePlaying = 2;

    [[nodiscard]] static engine::Scene* createScene();
    // The initialised round, autoreleased; null when its content cannot be loaded.
    [[nodiscard]] static MiniHitMouseScene* create();

    MiniHitMouseScene();
    ~MiniHitMouseScene() override;
    bool init();

    void refresh() override;
    void restartGame() override;

    // How many mice wave `waves` (the number started before it) sends, given a coin of 0 or 1.
    [[nodiscard]] static int getMouseCount(int waves, int coin);
    // The kind of a mouse of wave `waves`, given a roll of 0-99.
    [[nodiscard]] static MOUSE getMouseKind(int waves, int roll);
    // How far a zigzag mouse runs before it changes lanes: half the playfield and a part of the next quarter,
    // chosen by a draw of the 48-bit generator.
    [[nodiscard]] static float getZigzagRise(float height, long draw);
    // The lane under x (0-3), or -1 outside the lanes.
    [[nodiscard]] int getLaneAt(float x) const;

    [[nodiscard]] int getTimeLeft() const { return m_timeLeft; }
    void setTimeLeft(int seconds) { m_timeLeft = seconds; }
    [[nodiscard]] int getWaves() const { return m_waves; }
    [[nodiscard]] int getCurrentLane() const { return m_currentLane; }
    [[nodiscard]] float getBackgroundHeight() const { return m_backgroundHeight; }
    [[nodiscard]] float getLaneWidth() const { return m_laneWidth; }
    [[nodiscard]] const std::array<float, 5>& getLaneBounds() const { return m_laneBounds; }
    [[nodiscard]] const std::array<float, 4>& getLaneCentres() const { return m_laneCentres; }
    [[nodiscard]] const std::array<engine::Rect, 4>& getHitZones() const { return m_hitZones; }
    [[nodiscard]] const std::vector<int>& getWaveLanes() const { return m_waveLanes; }
    [[nodiscard]] engine::ArmatureNode* getHammer() const { return m_hammer; }
    // The mice on the field, oldest first.
    [[nodiscard]] std::vector<Mouse*> getMice() const;

    // A wave now, as the 4 s schedule sends it.
    void createMouseWave();
    // The mouse's collision box in the playfield.
    [[nodiscard]] static engine::Rect getCollisionRect(const Mouse& mouse);

private:
    bool buildLayout();
    void startGame();
    void showCountdownStep();
    void advanceCountdown();
    void tick();
    Mouse* createMouse(MOUSE kind, int lane, float delay);
    bool onTouchBegan(const engine::Touch& touch) override;
    void hitCheck();
    void hit(Mouse* mouse);
    void escape(Mouse* mouse);
    void removeMouse(Mouse* mouse);
    // Throws a picture from `from` (playfield) that flies into the label and calls `land` on arrival.
    void throwReward(engine::Node* picture, engine::Vec2 from, engine::Vec2 jump, engine::Node* label,
                     std::function<void()> land);
    [[nodiscard]] static int random(int n);

    engine::ui::Text* m_timeLabel = nullptr;
    engine::ui::Text* m_scoreLabel = nullptr;
    float m_backgroundHeight = 0.0f;
    float m_laneWidth = 0.0f;
    std::array<float, 5> m_laneBounds{};
    std::array<float, 4> m_laneCentres{};
    std::array<engine::Rect, 4> m_hitZones{};
    int m_waves = 0;
    int m_countdownStep = 0;
    int m_currentLane = -1;
    int m_timeLeft = kRoundSeconds;
    std::vector<int> m_waveLanes;
    engine::ArmatureNode* m_hammer = nullptr;
    engine::ParticleBatch* m_burstBatch = nullptr;
    engine::ParticleBatch* m_starBatch = nullptr;
};
