#pragma once

#include "engine/actions/IntervalAction.h"

#include <vector>

namespace engine {

// Runs actions one after the other; each starts when the one before ends, on the same frame, and gets the
// time left over from it. Its duration is the sum of theirs. Null entries are skipped with a log line.
class Sequence : public IntervalAction {
public:
    [[nodiscard]] static Sequence* create(const std::vector<IntervalAction*>& actions);
    explicit Sequence(std::vector<RefPtr<IntervalAction>> actions);

    [[nodiscard]] Sequence* clone() const override;
    void start(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    std::vector<RefPtr<IntervalAction>> m_actions;
    std::vector<double> m_ends;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

} // namespace engine
