#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// Does nothing for the duration; the pause between the steps of a sequence.
class DelayTime : public IntervalAction {
public:
    [[nodiscard]] static DelayTime* create(float duration);
    explicit DelayTime(float duration) : IntervalAction(duration) {}

    [[nodiscard]] DelayTime* clone() const override { return create(getDuration()); }
    void update(float) override {}
};

} // namespace engine
