#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

class Animation;
class SpriteFrame;

// Plays a frame animation on a sprite: the first frame at once, each next one when the time of the frames
// before it has passed (so 0.1 s frames at 60 frames per second change on frames 6, 12, ...), for as many
// loops as the animation has. Ends on the last frame, or on the sprite's original frame when the animation
// restores it (also when stopped early). On a target that is not a sprite it does nothing (logged).
class Animate : public IntervalAction {
public:
    // Null (logged) for a null animation.
    [[nodiscard]] static Animate* create(Animation* animation);
    explicit Animate(Animation* animation);
    ~Animate() override;

    [[nodiscard]] Animate* clone() const override;
    void start(Node* target) override;
    void stop() override;
    void update(float progress) override;

    [[nodiscard]] Animation* getAnimation() const { return m_animation.get(); }
    // The frame shown last, -1 before the first.
    [[nodiscard]] int getCurrentFrameIndex() const { return m_currentFrame; }

private:
    void showFrame(int index);

    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_originalFrame;
    int m_currentFrame = -1;
    bool m_onSprite = false;
};

} // namespace engine
