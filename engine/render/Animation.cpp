/*
 * Builds frame animations and keeps a running sum of units beside the list of frames, so the
 * length of a loop needs no pass over them.
 */
#include "engine/render/Animation.h"

#include "engine/render/SpriteFrame.h"

#include <algorithm>

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    auto* animation = new Animation(delayPerUnit, loops);
    animation->autorelease();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    return animation;
}

Animation::Animation(float delayPerUnit, unsigned loops)
    : m_delayPerUnit(std::max(delayPerUnit, 0.0f)), m_loops(std::max(loops, 1u)) {}

void Animation::addSpriteFrame(SpriteFrame* frame, float units) {
    if (frame && units > 0.0f) {
        // Units of 1, 1 and 2 at 0.5 seconds each add up to a loop of 2 seconds.
        m_frames.push_back({frame, units});
        m_totalUnits += units;
    }
}

void Animation::setLoops(unsigned loops) {
    m_loops = std::max(loops, 1u);
}

} // namespace engine
