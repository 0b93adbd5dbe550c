#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Moves the target to a position in hops of the given height (see JumpBy).
class JumpTo : public JumpBy {
public:
    [[nodiscard]] static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    JumpTo(float duration, Vec2 position, float height, int jumps);

    [[nodiscard]] JumpTo* clone() const override;
    void start(Node* target) override;

private:
    Vec2 m_end;
};

} // namespace engine
