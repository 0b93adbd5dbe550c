#include "Sup/SupActions.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

#include <vector>

namespace sup {

namespace {

using engine::EaseCurve;
using engine::IntervalAction;

IntervalAction* ease(EaseCurve curve, IntervalAction* action) {
    return engine::Ease::create(curve, action);
}

IntervalAction* ease(EaseCurve curve, IntervalAction* action, float rate) {
    return engine::Ease::create(curve, action, rate);
}

IntervalAction* scaleTo(float t, float x, float y) {
    return engine::ScaleTo::create(t, x, y);
}

// The steps in order, then the callback when there is one.
IntervalAction* sequence(std::vector<IntervalAction*> steps, const SupActions::Callback& callback = {}) {
    if (callback) {
        steps.push_back(engine::CallFunc::create(callback));
    }
    return engine::Sequence::create(steps);
}

void runOnceOrForever(engine::Node* node, IntervalAction* action, bool repeat) {
    if (repeat) {
        node->runAction(engine::RepeatForever::create(action));
    } else {
        node->runAction(action);
    }
}

std::vector<IntervalAction*> squash(float s) {
    return {scaleTo(0.1f, 1.2f * s, 0.8f * s), scaleTo(0.1f, 0.8f * s, 1.2f * s), scaleTo(0.1f, s, s)};
}

// A delay step only when there is something to wait for.
void addDelay(std::vector<IntervalAction*>& steps, float delay) {
    if (delay > 0.0f) {
        steps.push_back(engine::DelayTime::create(delay));
    }
}

void elastic(engine::Node* node, IntervalAction* bounce, float startScale, const SupActions::Callback& fn,
             float delay) {
    node->stopAllActions();
    node->setVisible(true);
    node->setScale(startScale);
    std::vector<IntervalAction*> steps;
    addDelay(steps, delay);
    steps.push_back(bounce);
    node->runAction(sequence(steps, fn));
}

} // namespace

void SupActions::ButtonAction(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    node->stopAllActions();
    node->runAction(sequence(squash(1.0f)));
}

void SupActions::ButtonActionForever(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    node->stopAllActions();
    std::vector<IntervalAction*> steps = squash(1.0f);
    steps.push_back(engine::DelayTime::create(1.0f));
    node->runAction(engine::RepeatForever::create(sequence(steps)));
}

void SupActions::ButtonActionyuan(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    node->stopAllActions();
    float s = node->getScale();
    node->runAction(sequence({engine::ScaleTo::create(0.1f, s * 0.8f), engine::ScaleTo::create(0.1f, s * 1.2f),
                              engine::ScaleTo::create(0.1f, s)}));
}

void SupActions::PulseNode(engine::Node* node, float a, float b, float t, bool repeat, bool stopFirst) {
    if (node == nullptr) {
        return;
    }
    if (stopFirst) {
        node->stopAllActions();
    }
    runOnceOrForever(node,
                     sequence({ease(EaseCurve::ExponentialIn, engine::ScaleTo::create(t, a)),
                               ease(EaseCurve::ExponentialOut, engine::ScaleTo::create(t, b))}),
                     repeat);
}

void SupActions::RoteNode(engine::Node* node, float a, float b, float t, bool repeat, bool stopFirst) {
    if (node == nullptr) {
        return;
    }
    if (stopFirst) {
        node->stopAllActions();
    }
    std::vector<IntervalAction*> steps;
    for (int round = 0; round < 3; ++round) {
        for (float angle : {a, 0.0f, b, 0.0f}) {
            steps.push_back(engine::RotateTo::create(t, angle));
        }
    }
    steps.push_back(engine::DelayTime::create(2.0f));
    runOnceOrForever(node, sequence(steps), repeat);
}

void SupActions::BulgeNode(engine::Node* node, engine::Vec2 from, engine::Vec2 to, Callback callFunc) {
    if (node == nullptr) {
        return;
    }
    node->setScale(from.x, from.y);
    node->runAction(sequence({ease(EaseCurve::BackOut, scaleTo(0.3f, to.x, to.y))}, callFunc));
}

void SupActions::BulgeNode(engine::Node* node, float from, float to, Callback callFunc) {
    BulgeNode(node, engine::Vec2(from, from), engine::Vec2(to, to), std::move(callFunc));
}

void SupActions::BulgeNodeReverse(engine::Node* node, float to, float from, Callback callFunc) {
    if (node == nullptr) {
        return;
    }
    node->setScale(from);
    node->runAction(sequence({ease(EaseCurve::BackIn, engine::ScaleTo::create(0.4f, to))}, callFunc));
}

void SupActions::FadeInNode(engine::Node* node, float t, bool fromZero, Callback callFunc) {
    if (node == nullptr) {
        return;
    }
    node->setVisible(true);
    if (fromZero) {
        node->setOpacity(0);
    }
    node->runAction(sequence({engine::FadeIn::create(t)}, callFunc));
}

void SupActions::FadeOutNode(engine::Node* node, float t, Callback callFunc) {
    if (node == nullptr) {
        return;
    }
    node->runAction(sequence({engine::FadeOut::create(t)}, callFunc));
}

void SupActions::MoveTo(engine::Node* node, engine::Vec2 p, float t) {
    if (node != nullptr) {
        node->runAction(ease(EaseCurve::BackIn, engine::MoveTo::create(t, p)));
    }
}

void SupActions::MoveTo2(engine::Node* node, engine::Vec2 p, float delay) {
    if (node != nullptr) {
        node->runAction(
            sequence({engine::DelayTime::create(delay), ease(EaseCurve::BackOut, engine::MoveTo::create(0.5f, p))}));
    }
}

void SupActions::NodeIn(engine::Node* node, engine::Vec2 from, engine::Vec2 to, float delay) {
    if (node != nullptr) {
        node->runAction(sequence({engine::DelayTime::create(delay), engine::Place::create(from),
                                  ease(EaseCurve::ExponentialOut, engine::MoveTo::create(0.5f, to))}));
    }
}

void SupActions::NodeOut(engine::Node* node, engine::Vec2 p) {
    if (node != nullptr) {
        node->runAction(ease(EaseCurve::ExponentialIn, engine::MoveTo::create(0.5f, p)));
    }
}

void SupActions::JeteNode3(engine::Node* node, float h, float t, bool repeat, float delay) {
    if (node == nullptr) {
        return;
    }
    runOnceOrForever(node,
                     sequence({engine::DelayTime::create(delay),
                               ease(EaseCurve::ExponentialIn, engine::MoveBy::create(t, engine::Vec2(0, h))),
                               ease(EaseCurve::BounceOut, engine::MoveBy::create(t, engine::Vec2(0, -h)))}),
                     repeat);
}

void SupActions::JeteNode3Scale(engine::Node* node, float from, float to, float t, bool repeat, float delay) {
    if (node == nullptr) {
        return;
    }
    node->setScale(from);
    runOnceOrForever(
        node,
        sequence({engine::DelayTime::create(delay), ease(EaseCurve::ExponentialIn, engine::ScaleTo::create(t, to)),
                  ease(EaseCurve::BounceOut, engine::ScaleTo::create(t, from))}),
        repeat);
}

IntervalAction* SupActions::genBounceShowAction() {
    return sequence({engine::ScaleTo::create(0.0f, 0.0f), ease(EaseCurve::InOut, scaleTo(0.08f, 0.3f, 1.1f), 1.2f),
                     ease(EaseCurve::In, scaleTo(0.08f, 0.8f, 1.1f), 1.3f),
                     ease(EaseCurve::InOut, scaleTo(0.14f, 1.1f, 0.6f), 1.3f),
                     ease(EaseCurve::ElasticOut, engine::ScaleTo::create(0.4f, 1.0f))});
}

IntervalAction* SupActions::genBounceDisappearAction() {
    return sequence({engine::ScaleTo::create(0.0f, 1.0f), scaleTo(0.1f, 1.1f, 0.65f), scaleTo(0.1f, 0.75f, 1.1f),
                     scaleTo(0.1f, 0.3f, 1.1f), engine::ScaleTo::create(0.08f, 0.0f)});
}

void SupActions::NodeElasticAppear(engine::Node* node, Callback fn, float delay) {
    if (node != nullptr) {
        elastic(node, genBounceShowAction(), 0.0f, fn, delay);
    }
}

void SupActions::NodeElasticDisAppear(engine::Node* node, Callback fn, float delay) {
    if (node != nullptr) {
        elastic(node, genBounceDisappearAction(), 1.0f, fn, delay);
    }
}

} // namespace sup
