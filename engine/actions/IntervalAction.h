#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a fixed duration in seconds. It accumulates the frames' time and calls update(progress)
// with progress = elapsed / duration clamped to [0, 1]; it is done once elapsed reaches the duration within
// TimeEpsilon, so a 0.5 s action stepped at 1/60 s ends exactly on frame 30. Subclasses implement update
// (progress 1 is the end state; easing may pass values outside [0, 1]) and clone, and may extend start.
// Composites (sequence, spawn, repeat, easing) drive their children through start, update and stop.
class IntervalAction : public Action {
public:
    static constexpr double TimeEpsilon = 1e-4;

    [[nodiscard]] IntervalAction* clone() const override = 0;
    void start(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    virtual void update(float progress) = 0;

    [[nodiscard]] float getDuration() const { return m_duration; }
    // Seconds stepped since start; may pass the duration by less than a frame.
    [[nodiscard]] double getElapsed() const { return m_elapsed; }

protected:
    explicit IntervalAction(float duration);

private:
    float m_duration;
    double m_elapsed = 0.0;
};

} // namespace engine
