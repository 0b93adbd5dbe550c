/*
 * Wraps each kind of callback into one function that takes the node, and calls it with the target
 * when the action executes.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createWithNode([function = std::move(function)](Node*) {
        // The wrapper itself is never empty, so the test in execute cannot catch an empty function
        // passed in here.
        if (function) {
            function();
        }
    });
}

CallFunc* CallFunc::createWithNode(std::function<void(Node*)> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

CallFunc* CallFunc::createWithData(std::function<void(Node*, void*)> function, void* data) {
    return createWithNode([function = std::move(function), data](Node* node) {
        if (function) {
            function(node, data);
        }
    });
}

CallFunc* CallFunc::clone() const {
    return createWithNode(m_function);
}

void CallFunc::execute() {
    if (m_function) {
        m_function(getTarget());
    }
}

} // namespace engine
