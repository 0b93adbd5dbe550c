#pragma once

#include "engine/actions/InstantAction.h"
#include "engine/core/Geometry.h"

namespace engine {

// Puts the target at a position in its parent's space at once.
class Place : public InstantAction {
public:
    [[nodiscard]] static Place* create(Vec2 position);
    explicit Place(Vec2 position) : m_position(position) {}

    [[nodiscard]] Place* clone() const override { return create(m_position); }

protected:
    void execute() override;

private:
    Vec2 m_position;
};

} // namespace engine
