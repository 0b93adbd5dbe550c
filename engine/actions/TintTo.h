#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/core/Color.h"

namespace engine {

// Changes the target's colour to the given one over the duration.
class TintTo : public IntervalAction {
public:
    [[nodiscard]] static TintTo* create(float duration, Color3B color);
    TintTo(float duration, Color3B color);

    [[nodiscard]] TintTo* clone() const override;
    void start(Node* target) override;
    void update(float progress) override;

protected:
    Color3B m_start;
    Color3B m_end;
};

} // namespace engine
