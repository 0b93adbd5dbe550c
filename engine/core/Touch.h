#pragma once

#include "engine/core/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger (or the mouse) from the moment it touches until it lifts. Locations are design points, y up.
class Touch {
public:
    Touch(int id, Vec2 location) : m_id(id), m_start(location), m_previous(location), m_location(location) {}

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] Vec2 getLocation() const { return m_location; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return m_previous; }
    [[nodiscard]] Vec2 getStartLocation() const { return m_start; }
    // Movement since the previous event of this touch.
    [[nodiscard]] Vec2 getDelta() const { return m_location - m_previous; }

    void moveTo(Vec2 location) {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_location;
};

} // namespace engine
