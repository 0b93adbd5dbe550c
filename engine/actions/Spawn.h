#pragma once

#include "engine/actions/IntervalAction.h"

#include <vector>

namespace engine {

// Runs actions together, all starting at once; it lasts as long as the longest. A shorter action holds its
// end state until the spawn ends. Null entries are skipped with a log line.
class Spawn : public IntervalAction {
public:
    [[nodiscard]] static Spawn* create(const std::vector<IntervalAction*>& actions);
    explicit Spawn(std::vector<RefPtr<IntervalAction>> actions);

    [[nodiscard]] Spawn* clone() const override;
    void start(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    std::vector<RefPtr<IntervalAction>> m_actions;
};

} // namespace engine
