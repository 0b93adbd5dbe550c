#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Sprite.h"

#include <string>

// The nine kinds of fish, rows of the fish table.
enum FISH_ID { FISH_0, FISH_1, FISH_2, FISH_3, FISH_4, FISH_5, FISH_6, FISH_7, FISH_8, FISH_COUNT };

enum FISH_DIRECTION {
    FISH_DIRECTION_LEFT,  // from the right edge to the left
    FISH_DIRECTION_RIGHT, // from the left edge to the right, drawn mirrored
};

// What landing a fish does: stars for the score, or seconds off or onto the clock.
enum FISH_KIND { FISH_KIND_POINTS, FISH_KIND_SUB_TIME, FISH_KIND_ADD_TIME };

struct _FishData {
    FISH_ID id;
    const char* frame;
    float swimTime; // seconds to cross the screen
    FISH_KIND kind;
    int value; // stars, or seconds
    engine::Vec2 hookAnchor;
    float hookRotation;
    float weight; // multiplies the time to pull it in
};

// A fish of the fishing game: a sprite of its row's frame that swims once across the sea. It owns no sound, so
// a fish that goes leaves the reel and the coins playing; the scene stops them all when it goes.
class Fish : public engine::Sprite {
public:
    // Null (logged) when the frame is not in the sprite-frame cache.
    [[nodiscard]] static Fish* create(const std::string& frame, FISH_ID id);

    [[nodiscard]] static const _FishData& getData(FISH_ID id);
    // The kind of a new fish from a roll of 0-99 (out of range rolls are clamped).
    [[nodiscard]] static FISH_ID idForRoll(int roll);
    // How many fish the wave numbered `waves` (0 for the first) brings: 1, and 2 or 3 at waves 3, 6, 9 ...
    [[nodiscard]] static int waveSize(int waves);
    // The swimming height of a new fish of height h: from 100 up to 150 below the boat line (680), kept clear
    // of the last fish (its height and half height) where the sea leaves room for that. A fish too tall for
    // the sea still gets a height, and a crowded sea a height after a bounded number of draws.
    [[nodiscard]] static float spawnHeight(float h, float lastHeight, float lastHalfHeight);

    [[nodiscard]] FISH_ID getId() const { return m_id; }
    [[nodiscard]] FISH_DIRECTION getDirection() const { return m_direction; }
    void setDirection(FISH_DIRECTION direction) { m_direction = direction; }
    [[nodiscard]] bool isFinished() const { return m_finished; }
    void setFinished(bool finished) { m_finished = finished; }

private:
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
    Fish() = default;

    FISH_ID m_id = FISH_0;
    FISH_DIRECTION m_direction = FISH_DIRECTION_LEFT;
    bool m_finished = false;
};
