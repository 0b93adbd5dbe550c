/*
 * Wraps the engine's action factories into small static builders and holds no state. Callers
 * collect steps in a vector, join them with sequence, and hand the result to a node directly or
 * through runOnceOrForever; repeatSquash goes through that whole path itself.
 */
#include "Sup/ActionSteps.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

namespace sup {

engine::IntervalAction* ActionSteps::scaleTo(float t, float x, float y) {
    return engine::ScaleTo::create(t, x, y);
}

engine::IntervalAction* ActionSteps::ease(engine::EaseCurve curve, engine::IntervalAction* action) {
    return engine::Ease::create(curve, action);
}

engine::IntervalAction* ActionSteps::ease(engine::EaseCurve curve, engine::IntervalAction* action, float parameter) {
    return engine::Ease::create(curve, action, parameter);
}

// The vector arrives by value, so appending the callback leaves the caller's list as it was.
engine::IntervalAction* ActionSteps::sequence(Steps steps, const Callback& fn) {
    if (fn) {
        steps.push_back(engine::CallFunc::create(fn));
    }
    return engine::Sequence::create(steps);
}

ActionSteps::Steps ActionSteps::squash(float a, float b, float s) {
    return {scaleTo(0.1f, a * s, b * s), scaleTo(0.1f, b * s, a * s), scaleTo(0.1f, s, s)};
}

void ActionSteps::repeatSquash(engine::Node* node, float a, float b) {
    if (node == nullptr) {
        return;
    }
    // Without this stop, a second call would leave two loops changing the same scale.
    node->stopAllActions();
    Steps steps = squash(a, b);
    steps.push_back(engine::DelayTime::create(1.0f));
    node->runAction(engine::RepeatForever::create(sequence(steps)));
}

// The node is used unchecked, so callers test it for null first.
void ActionSteps::runOnceOrForever(engine::Node* node, engine::IntervalAction* action, bool repeat) {
    if (repeat) {
        node->runAction(engine::RepeatForever::create(action));
    } else {
        node->runAction(action);
    }
}

} // namespace sup
