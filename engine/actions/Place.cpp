/*
 * Sets the target's position in one step, once per start, without interpolation.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(Vec2 position) {
    return createAutoreleased<Place>(position);
}

void Place::execute() {
    getTarget()->setPosition(m_position);
}

} // namespace engine
