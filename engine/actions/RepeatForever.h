#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// Runs an action again and again until stopped; each round gets the time left over from the one before.
// Never done. A zero-length action runs once per frame.
class RepeatForever : public Action {
public:
    [[nodiscard]] static RepeatForever* create(IntervalAction* action);
    explicit RepeatForever(IntervalAction* action) : m_action(action) {}

    [[nodiscard]] RepeatForever* clone() const override;
    void start(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] IntervalAction* getInnerAction() const { return m_action.get(); }

private:
    RefPtr<IntervalAction> m_action;
};

} // namespace engine
