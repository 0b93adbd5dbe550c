#pragma once

#include "engine/actions/Ease.h"

#include <functional>
#include <vector>

namespace engine {
class IntervalAction;
class Node;
} // namespace engine

namespace sup {

// The building blocks of the game's node animations, shared by the forms' and the utility library's actions
// so that a squash or a sequence is written once. Actions are autoreleased; times in seconds.
class ActionSteps {
public:
    using Steps = std::vector<engine::IntervalAction*>;
    using Callback = std::function<void()>;

    [[nodiscard]] static engine::IntervalAction* scaleTo(float t, float x, float y);
    [[nodiscard]] static engine::IntervalAction* ease(engine::EaseCurve curve, engine::IntervalAction* action);
    [[nodiscard]] static engine::IntervalAction* ease(engine::EaseCurve curve, engine::IntervalAction* action,
                                                      float parameter);
    // The steps in order, then fn when one is given.
    [[nodiscard]] static engine::IntervalAction* sequence(Steps steps, const Callback& fn = {});

    // The button squash around scale s: to (a·s, b·s), to (b·s, a·s), back to s, each in 0.1.
    [[nodiscard]] static Steps squash(float a, float b, float s = 1.0f);
    // Stops the node, then squashes it (a, b) over and over with a rest of 1 after each; nothing for null.
    static void repeatSquash(engine::Node* node, float a, float b);
    // The action once, or forever when repeat.
    static void runOnceOrForever(engine::Node* node, engine::IntervalAction* action, bool repeat);
};

} // namespace sup
