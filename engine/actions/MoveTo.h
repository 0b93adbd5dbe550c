#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to a position in its parent's space (design points) over the duration.
class MoveTo : public MoveBy {
public:
    [[nodiscard]] static MoveTo* create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position);

    [[nodiscard]] MoveTo* clone() const override;
    void start(Node* target) override;

private:
    Vec2 m_end;
};

} // namespace engine
