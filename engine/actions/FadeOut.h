#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target from its current opacity to fully transparent (0) over the duration.
class FadeOut : public FadeTo {
public:
    [[nodiscard]] static FadeOut* create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}

    [[nodiscard]] FadeOut* clone() const override { return create(getDuration()); }
};

} // namespace engine
