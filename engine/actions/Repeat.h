#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// Runs an action a number of times in a row (restarted from the target's state at each round); the time
// left over from one round goes to the next. Zero times does nothing.
class Repeat : public IntervalAction {
public:
    [[nodiscard]] static Repeat* create(IntervalAction* action, unsigned times);
    Repeat(IntervalAction* action, unsigned times);

    [[nodiscard]] Repeat* clone() const override;
    void start(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    RefPtr<IntervalAction> m_action;
    unsigned m_times;
    unsigned m_round = 0;
};

} // namespace engine
