#pragma once

#include "engine/actions/RotateBy.h"

namespace engine {

// Turns the target to an angle in degrees the short way round (at most 180 degrees either way) and ends on
// exactly that angle.
class RotateTo : public RotateBy {
public:
    [[nodiscard]] static RotateTo* create(float duration, float degrees);
    RotateTo(float duration, float degrees);

    [[nodiscard]] RotateTo* clone() const override;
    void start(Node* target) override;
    void update(float progress) override;

private:
    float m_end;
};

} // namespace engine
