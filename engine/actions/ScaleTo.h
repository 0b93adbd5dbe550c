#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// Scales the target to the given x and y scale over the duration.
class ScaleTo : public IntervalAction {
public:
    [[nodiscard]] static ScaleTo* create(float duration, float scale);
    [[nodiscard]] static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY);

    [[nodiscard]] ScaleTo* clone() const override;
    void start(Node* target) override;
    void update(float progress) override;

protected:
    float m_startX = 1.0f;
    float m_startY = 1.0f;
    float m_endX;
    float m_endY;
};

} // namespace engine
