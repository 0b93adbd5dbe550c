/*
 * Turns the target's visibility on through execute(), once per start.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return createAutoreleased<Show>();
}

void Show::execute() {
    getTarget()->setVisible(true);
}

} // namespace engine
