#pragma once

#include "engine/actions/IntervalAction.h"

#include <cstdint>

namespace engine {

// Changes the target's opacity (0-255) to the given value over the duration.
class FadeTo : public IntervalAction {
public:
    [[nodiscard]] static FadeTo* create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity);

    [[nodiscard]] FadeTo* clone() const override;
    void start(Node* target) override;
    void update(float progress) override;

private:
    float m_start = 255.0f;
    float m_end;
};

} // namespace engine
