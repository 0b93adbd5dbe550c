/*
 * Detaches the target from its parent once per start, passing the cleanup choice along.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAutoreleased<RemoveSelf>(cleanup);
}

void RemoveSelf::execute() {
    getTarget()->removeFromParent(m_cleanup);
}

} // namespace engine
