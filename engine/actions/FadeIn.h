#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target from its current opacity to fully opaque (255) over the duration.
class FadeIn : public FadeTo {
public:
    [[nodiscard]] static FadeIn* create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}

    [[nodiscard]] FadeIn* clone() const override { return create(getDuration()); }
};

} // namespace engine
