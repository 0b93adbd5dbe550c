#pragma once

#include "MiniGame/Fish.h"
#include "MiniGame/MiniBaseLayer.h"

#include "engine/core/Geometry.h"

namespace engine {
class NineSliceSprite;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Text;
}
} // namespace engine

// The fishing game: a rope swings from the cat's boat, a tap shoots the hook out along it, and a fish the
// hook touches is pulled in for stars or for seconds on or off the two-minute clock. Won with 35 points.
class MiniFishingScene : public MiniBaseLayer {
public:
    static constexpr int START_TIME = 120;
    static constexpr int TAG_CAST = 1000;
    static constexpr int TAG_PULL = 1001;

    [[nodiscard]] static engine::Scene* createScene();
    // The layer alone, built and started; null when its layout cannot be loaded.
    [[nodiscard]] static MiniFishingScene* create();

    void refresh() override;
    void restartGame() override;
    void pauseMiniGame() override;
    void resumeMiniGame() override;

    // The reward pieces' landings; none counts once the round is over.
    void onAddCoinCallback();
    void onAddTimeCallback(int seconds);
    void onSubTimeCallback(int seconds);

    [[nodiscard]] int getTimeLeft() const { return m_timeLeft; }
    [[nodiscard]] int getPhase() const { return m_phase; }
    [[nodiscard]] engine::NineSliceSprite* getRope() const { return m_rope; }
    [[nodiscard]] engine::Sprite* getHook() const { return m_hook; }
    [[nodiscard]] Fish* getHookedFish() const { return m_hookedFish; }
    [[nodiscard]] unsigned getRopeSoundId() const { return m_ropeSoundId; }
    [[nodiscard]] size_t getSwimmingFishCount() const { return m_pausableNodes.size(); }

    // One fish of a wave: it starts swimming across the sea after `delay` seconds.
    Fish* spawnFish(FISH_ID id, float delay);

    void update(float dt) override;

    MiniFishingScene();
    ~MiniFishingScene() override;
    bool init();

private:
    bool buildLayout();
    void startGame();
    void advanceCountdown();
    void cunDownTick(float dt);
    void createWaveFish(float dt);
    bool onTouchBegan(const engine::Touch& touch) override;
    void cast();
    void pullIn(float seconds);
    void catchFish(Fish* fish);
    void onHookBack();
    void landFish(Fish* fish);
    void throwStars(engine::Vec2 from, int count);
    void throwClock(engine::Vec2 from, const char* tagFrame, bool bonus, int seconds);
    void removeFinishedFish();
    void restartRopeSound();
    void stopRopeSound();

    engine::ui::Text* m_timeLabel = nullptr;
    engine::ui::Text* m_scoreLabel = nullptr;
    int m_timeLeft = START_TIME;
    int m_countdownStep = 0;
    engine::Sprite* m_boat = nullptr;
    engine::NineSliceSprite* m_rope = nullptr;
    engine::Sprite* m_hook = nullptr;
    Fish* m_hookedFish = nullptr; // a child of the hook while it hangs there
    engine::Vec2 m_ropeOrigin;
    engine::Vec2 m_landingPoint;
    float m_lastSpawnHeight = 0.0f;
    float m_lastSpawnHalfHeight = 0.0f;
    int m_waves = 0;
    unsigned m_ropeSoundId = 0; // 0: no rope sound is running
};
