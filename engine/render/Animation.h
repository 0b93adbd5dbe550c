#pragma once

#include "engine/core/RefCounted.h"

#include <vector>

namespace engine {

class SpriteFrame;

// A frame animation: sprite frames shown in turn, each for its number of units times the delay per unit
// (one unit per frame unless given), the whole run played `loops` times. With restore-original-frame on,
// a sprite gets back the frame it had before once the animation ends or is stopped. Retains its frames.
// create() returns it autoreleased.
class Animation : public RefCounted {
public:
    struct Frame {
        RefPtr<SpriteFrame> spriteFrame;
        float units = 1.0f;
    };

    // Null frames are skipped. Fewer than one loop counts as one.
    [[nodiscard]] static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                           unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float units = 1.0f);
    [[nodiscard]] const std::vector<Frame>& getFrames() const { return m_frames; }
    [[nodiscard]] float getTotalUnits() const { return m_totalUnits; }
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    [[nodiscard]] float getDelayPerUnit() const { return m_delayPerUnit; }
    void setLoops(unsigned loops);
    [[nodiscard]] unsigned getLoops() const { return m_loops; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    [[nodiscard]] bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    // Seconds of one loop.
    [[nodiscard]] float getDuration() const { return m_totalUnits * m_delayPerUnit; }

private:
    Animation(float delayPerUnit, unsigned loops);

    std::vector<Frame> m_frames;
    float m_totalUnits = 0.0f;
    float m_delayPerUnit;
    unsigned m_loops;
    bool m_restoreOriginalFrame = false;
};

} // namespace engine
