/*
 * Plays ready-made scale, turn, move and fade effects on nodes, assembled from ActionSteps and
 * engine actions. A null node is ignored. Some effects stop everything running on the node first,
 * while others run beside it, so two that change the same property can compete. A callback is the
 * last step of its sequence and is therefore lost when the node's actions are stopped earlier. The
 * two bounce generators only build an action, which elastic then runs.
 */
#include "Sup/SupActions.h"

#include "Sup/ActionSteps.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/scene/Node.h"

#include <vector>

namespace sup {

namespace {

using engine::EaseCurve;
using engine::IntervalAction;
using sup::ActionSteps;

// A delay step only when there is something to wait for.
void addDelay(std::vector<IntervalAction*>& steps, float delay) {
    // A zero or negative delay adds no step.
    if (delay > 0.0f) {
        steps.push_back(engine::DelayTime::create(delay));
    }
}

void elastic(engine::Node* node, IntervalAction* bounce, float startScale, const SupActions::Callback& fn,
             float delay) {
    node->stopAllActions();
    node->setVisible(true);
    // The start scale is set at once, not as a step, so the node already has it while the delay
    // runs.
    node->setScale(startScale);
    std::vector<IntervalAction*> steps;
    addDelay(steps, delay);
    steps.push_back(bounce);
    node->runAction(ActionSteps::sequence(steps, fn));
}

} // namespace

void SupActions::ButtonAction(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    node->stopAllActions();
    // The squash works around scale 1, so a node with another scale ends at 1; ButtonActionyuan is
    // the one that keeps the node's scale.
    node->runAction(ActionSteps::sequence(ActionSteps::squash(1.2f, 0.8f)));
}

void SupActions::ButtonActionForever(engine::Node* node) {
    ActionSteps::repeatSquash(node, 1.2f, 0.8f);
}

void SupActions::ButtonActionyuan(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    node->stopAllActions();
    // The steps are relative to the scale found here: a node at 0.5 goes to 0.4, then 0.6, and
    // back to 0.5.
    float s = node->getScale();
    node->runAction(ActionSteps::sequence({engine::ScaleTo::create(0.1f, s * 0.8f),
                                           engine::ScaleTo::create(0.1f, s * 1.2f), engine::ScaleTo::create(0.1f, s)}));
}

// The node ends at scale b, not at the scale it started with; a repeated round takes 2t.
void SupActions::PulseNode(engine::Node* node, float a, float b, float t, bool repeat, bool stopFirst) {
    if (node == nullptr) {
        return;
    }
    if (stopFirst) {
        node->stopAllActions();
    }
    ActionSteps::runOnceOrForever(
        node,
        ActionSteps::sequence({ActionSteps::ease(EaseCurve::ExponentialIn, engine::ScaleTo::create(t, a)),
                               ActionSteps::ease(EaseCurve::ExponentialOut, engine::ScaleTo::create(t, b))}),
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
    // Three swings of four turns each, all to absolute angles, so a round ends at angle 0. With t
    // = 0.1 a round lasts 12 x 0.1 + 2 = 3.2 s, including the rest.
    for (int round = 0; round < 3; ++round) {
        for (float angle : {a, 0.0f, b, 0.0f}) {
            steps.push_back(engine::RotateTo::create(t, angle));
        }
    }
    steps.push_back(engine::DelayTime::create(2.0f));
    ActionSteps::runOnceOrForever(node, ActionSteps::sequence(steps), repeat);
}

void SupActions::BulgeNode(engine::Node* node, engine::Vec2 from, engine::Vec2 to, Callback callFunc) {
    if (node == nullptr) {
        return;
    }
    // Sets the start scale without stopping running actions; the BackOut curve then goes a little
    // past the target before settling on it.
    node->setScale(from.x, from.y);
    node->runAction(ActionSteps::sequence(
        {ActionSteps::ease(EaseCurve::BackOut, ActionSteps::scaleTo(0.3f, to.x, to.y))}, callFunc));
}

void SupActions::BulgeNode(engine::Node* node, float from, float to, Callback callFunc) {
    BulgeNode(node, engine::Vec2(from, from), engine::Vec2(to, to), std::move(callFunc));
}

// The target comes before the start scale here, the opposite of BulgeNode's order.
void SupActions::BulgeNodeReverse(engine::Node* node, float to, float from, Callback callFunc) {
    if (node == nullptr) {
        return;
    }
    node->setScale(from);
    node->runAction(
        ActionSteps::sequence({ActionSteps::ease(EaseCurve::BackIn, engine::ScaleTo::create(0.4f, to))}, callFunc));
}

void SupActions::FadeInNode(engine::Node* node, float t, bool fromZero, Callback callFunc) {
    if (node == nullptr) {
        return;
    }
    // A hidden node would fade in unseen, so it is shown first.
    node->setVisible(true);
    if (fromZero) {
        node->setOpacity(0);
    }
    node->runAction(ActionSteps::sequence({engine::FadeIn::create(t)}, callFunc));
}

// The node stays in its parent with its visible flag unchanged; a caller that wants it hidden or
// removed does so in callFunc.
void SupActions::FadeOutNode(engine::Node* node, float t, Callback callFunc) {
    if (node == nullptr) {
        return;
    }
    node->runAction(ActionSteps::sequence({engine::FadeOut::create(t)}, callFunc));
}

void SupActions::MoveTo(engine::Node* node, engine::Vec2 p, float t) {
    if (node != nullptr) {
        node->runAction(ActionSteps::ease(EaseCurve::BackIn, engine::MoveTo::create(t, p)));
    }
}

void SupActions::MoveTo2(engine::Node* node, engine::Vec2 p, float delay) {
    if (node != nullptr) {
        node->runAction(
            ActionSteps::sequence({engine::DelayTime::create(delay),
                                   ActionSteps::ease(EaseCurve::BackOut, engine::MoveTo::create(0.5f, p))}));
    }
}

void SupActions::NodeIn(engine::Node* node, engine::Vec2 from, engine::Vec2 to, float delay) {
    if (node != nullptr) {
        // Place comes after the delay, so the node stays where it is while waiting and jumps to
        // the start point only when the move begins.
        node->runAction(
            ActionSteps::sequence({engine::DelayTime::create(delay), engine::Place::create(from),
                                   ActionSteps::ease(EaseCurve::ExponentialOut, engine::MoveTo::create(0.5f, to))}));
    }
}

void SupActions::NodeOut(engine::Node* node, engine::Vec2 p) {
    if (node != nullptr) {
        node->runAction(ActionSteps::ease(EaseCurve::ExponentialIn, engine::MoveTo::create(0.5f, p)));
    }
}

void SupActions::JeteNode3(engine::Node* node, float h, float t, bool repeat, float delay) {
    if (node == nullptr) {
        return;
    }
    // The two moves are relative and cancel out, so repeated jumps do not drift. The delay is part
    // of the sequence and returns in each round: with t = 0.3 and delay = 1, a round lasts 1.6 s.
    ActionSteps::runOnceOrForever(
        node,
        ActionSteps::sequence(
            {engine::DelayTime::create(delay),
             ActionSteps::ease(EaseCurve::ExponentialIn, engine::MoveBy::create(t, engine::Vec2(0, h))),
             ActionSteps::ease(EaseCurve::BounceOut, engine::MoveBy::create(t, engine::Vec2(0, -h)))}),
        repeat);
}

void SupActions::JeteNode3Scale(engine::Node* node, float from, float to, float t, bool repeat, float delay) {
    if (node == nullptr) {
        return;
    }
    // The scales are absolute, and each round ends at the value set here, so the next one starts
    // without a jump.
    node->setScale(from);
    ActionSteps::runOnceOrForever(
        node,
        ActionSteps::sequence({engine::DelayTime::create(delay),
                               ActionSteps::ease(EaseCurve::ExponentialIn, engine::ScaleTo::create(t, to)),
                               ActionSteps::ease(EaseCurve::BounceOut, engine::ScaleTo::create(t, from))}),
        repeat);
}

IntervalAction* SupActions::genBounceShowAction() {
    // The step of zero length puts the node at scale 0 whatever it had before. The whole show
    // takes 0.08 + 0.08 + 0.14 + 0.4 = 0.7 s.
    return ActionSteps::sequence({engine::ScaleTo::create(0.0f, 0.0f),
                                  ActionSteps::ease(EaseCurve::InOut, ActionSteps::scaleTo(0.08f, 0.3f, 1.1f), 1.2f),
                                  ActionSteps::ease(EaseCurve::In, ActionSteps::scaleTo(0.08f, 0.8f, 1.1f), 1.3f),
                                  ActionSteps::ease(EaseCurve::InOut, ActionSteps::scaleTo(0.14f, 1.1f, 0.6f), 1.3f),
                                  ActionSteps::ease(EaseCurve::ElasticOut, engine::ScaleTo::create(0.4f, 1.0f))});
}

IntervalAction* SupActions::genBounceDisappearAction() {
    // Starts from full size in the same way and shrinks to 0 in 0.38 s.
    return ActionSteps::sequence({engine::ScaleTo::create(0.0f, 1.0f), ActionSteps::scaleTo(0.1f, 1.1f, 0.65f),
                                  ActionSteps::scaleTo(0.1f, 0.75f, 1.1f), ActionSteps::scaleTo(0.1f, 0.3f, 1.1f),
                                  engine::ScaleTo::create(0.08f, 0.0f)});
}

void SupActions::NodeElasticAppear(engine::Node* node, Callback fn, float delay) {
    if (node != nullptr) {
        // Starting at 0 keeps the node unseen during the delay; with a delay of 0.5, fn runs about
        // 1.2 s after the call.
        elastic(node, genBounceShowAction(), 0.0f, fn, delay);
    }
}

void SupActions::NodeElasticDisAppear(engine::Node* node, Callback fn, float delay) {
    if (node != nullptr) {
        // Starting at 1 keeps the node at full size until the delay is over. It ends at scale 0
        // but still flagged visible.
        elastic(node, genBounceDisappearAction(), 1.0f, fn, delay);
    }
}

} // namespace sup
