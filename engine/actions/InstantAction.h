#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// An action of zero duration: execute() runs once, on the action's first step (or when a sequence reaches
// it). Subclasses implement execute and clone.
class InstantAction : public IntervalAction {
public:
    void start(Node* target) override;
    void update(float progress) override;

protected:
    InstantAction() : IntervalAction(0.0f) {}
    virtual void execute() = 0;

private:
    bool m_executed = false;
};

} // namespace engine
