#pragma once

#include "MiniGame/MiniBaseLayer.h"

#include "engine/core/Geometry.h"

#include <array>

namespace engine {
class Node;
class Scene;
class Touch;
namespace ui {
class Text;
}
} // namespace engine

class Box;
struct FindCatLevel;

// Find the cat: the cat hides in one of two to four boxes, the boxes change places, and the player taps
// the box that holds it. A right pick pays stars and starts a harder round; the first wrong pick ends the
// game. Won with 20 points.
class MiniFindCatScene : public MiniBaseLayer {
public:
    static constexpr int TAG_HOLDER = 1000;

    [[nodiscard]] static engine::Scene* createScene();
    // The layer alone, built and started; null when its layout cannot be loaded.
    [[nodiscard]] static MiniFindCatScene* create();

    void refresh() override;
    void restartGame() override;

    // The box standing on that slot, or null (no round laid out yet, or no box there).
    [[nodiscard]] Box* getBoxByIndex(int slot) const;
    [[nodiscard]] int getRound() const { return m_round; }
    [[nodiscard]] int getPhase() const { return m_phase; }
    [[nodiscard]] int getBoxCount() const { return m_boxes; }
    [[nodiscard]] int getSwapsDone() const { return m_swapsDone; }
    [[nodiscard]] engine::Node* getBoxLayer() const { return m_boxLayer; }

    MiniFindCatScene();
    ~MiniFindCatScene() override;
    bool init();

private:
    bool buildLayout();
    void startGame();
    void advanceCountdown();
    void createBoxWave();
    void randomSwapeBox();
    bool onTouchBegan(const engine::Touch& touch) override;
    void pick(Box* box);
    void throwStars(engine::Vec2 from, int count);

    engine::ui::Text* m_roundLabel = nullptr;
    engine::ui::Text* m_scoreLabel = nullptr;
    int m_round = 1;
    int m_boxes = 0;
    float m_swapTime = 0.0f;
    int m_swaps = 0;
    int m_swapsDone = 0;
    int m_countdownStep = 0;
    bool m_found = false;
    int m_catSlot = 0;
    std::array<engine::Vec2, 4> m_slots{};
    // Holds the boxes and scales them about the window centre; it draws nothing itself.
    engine::Node* m_boxLayer = nullptr;
};
