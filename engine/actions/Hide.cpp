/*
 * Turns the target's visibility off through execute(), once per start.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}

void Hide::execute() {
    getTarget()->setVisible(false);
}

} // namespace engine
