#pragma once

#include "engine/actions/InstantAction.h"

#include <functional>

namespace engine {

// Calls a function once: plain, with the target node, or with the target and a pointer the caller keeps
// alive. Usually a step of a sequence.
class CallFunc : public InstantAction {
public:
    [[nodiscard]] static CallFunc* create(std::function<void()> function);
    [[nodiscard]] static CallFunc* createWithNode(std::function<void(Node*)> function);
    [[nodiscard]] static CallFunc* createWithData(std::function<void(Node*, void*)> function, void* data);
    explicit CallFunc(std::function<void(Node*)> function) : m_function(std::move(function)) {}

    [[nodiscard]] CallFunc* clone() const override;

protected:
    void execute() override;

private:
    std::function<void(Node*)> m_function;
};

} // namespace engine
