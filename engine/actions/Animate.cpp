/*
 * Turns the progress of an interval action into a frame index and shows that frame on the target
 * sprite. Start remembers the sprite's frame and shows the first one, update picks later frames
 * from their lengths in units, and stop may put the remembered frame back. On other targets the
 * action still takes its full time but shows nothing.
 */
#include "engine/actions/Animate.h"

#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("ANIMATE: not created (animation): null animation");
        return nullptr;
    }
    return createAutoreleased<Animate>(animation);
}

// Progress from 0 to 1 spans all loops: an animation of 0.5 seconds with 3 loops runs 1.5 seconds.
// The animation must not be null here; create checks that.
Animate::Animate(Animation* animation)
    : IntervalAction(animation->getDuration() * static_cast<float>(animation->getLoops())), m_animation(animation) {}

Animate::~Animate() = default;

Animate* Animate::clone() const {
    return create(m_animation.get());
}

void Animate::start(Node* target) {
    IntervalAction::start(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    m_onSprite = sprite != nullptr;
    // Forgets the frame of an earlier run, so that showFrame(0) sets the sprite again on a replay.
    m_currentFrame = -1;
    if (!sprite) {
        log("ANIMATE: not played (%s): the target is not a sprite", target ? target->getName().c_str() : "null");
        return;
    }
    // Has to be read before the first frame replaces it.
    m_originalFrame = sprite->getSpriteFrame();
    if (!m_animation->getFrames().empty()) {
        showFrame(0);
    }
}

void Animate::stop() {
    // Restoring needs the target, so it comes before the base class's stop, which forgets it.
    if (m_onSprite && m_animation->getRestoreOriginalFrame() && m_originalFrame) {
        static_cast<Sprite*>(getTarget())->setSpriteFrame(m_originalFrame.get());
    }
    m_originalFrame.reset();
    m_onSprite = false;
    IntervalAction::stop();
}

void Animate::update(float progress) {
    const auto& frames = m_animation->getFrames();
    if (!m_onSprite || frames.empty()) {
        return;
    }
    // Handled apart because the remainder at the very end is 0: with 4 units and 2 loops, 8 units
    // would wrap to the first frame.
    if (progress >= 1.0f) {
        showFrame(static_cast<int>(frames.size()) - 1);
        return;
    }
    // Units into the current loop, nudged by the actions' time tolerance so that a frame due on a frame
    // boundary is not shown one frame late through rounding.
    const float totalUnits = m_animation->getTotalUnits();
    // The tolerance is in seconds, so it is divided by the seconds per unit; a zero delay gets no
    // nudge instead of a division by zero.
    const float nudge =
        m_animation->getDelayPerUnit() > 0.0f ? static_cast<float>(TimeEpsilon) / m_animation->getDelayPerUnit() : 0.0f;
    const float units = std::max(0.0f, progress * totalUnits * static_cast<float>(m_animation->getLoops()) + nudge);
    // With four frames of one unit and 2 loops, progress 0.625 is 5 units, 1 into the second loop,
    // which shows frame 1.
    const float inLoop = std::fmod(units, totalUnits);
    float end = 0.0f;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        end += frames[i].units;
        if (inLoop < end) {
            showFrame(static_cast<int>(i));
            return;
        }
    }
    // Reached when no frame's end lies beyond the position, as with a total of zero units, where
    // the remainder is not a number.
    showFrame(static_cast<int>(frames.size()) - 1);
}

void Animate::showFrame(int index) {
    if (index != m_currentFrame) {
        m_currentFrame = index;
        static_cast<Sprite*>(getTarget())->setSpriteFrame(m_animation->getFrames()[index].spriteFrame.get());
    }
}

} // namespace engine
