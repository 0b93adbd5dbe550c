#pragma once

#include "engine/core/Geometry.h"

#include <functional>

namespace engine {
class IntervalAction;
class Node;
} // namespace engine

namespace sup {

// The node animations of the game: the squash every touched button gets, pulses, bulges, fades, moves and
// bouncy appearances. Each operation does nothing for a null node; times in seconds, positions in the
// parent's design points. A callback, when given, runs after the animation.
class SupActions {
public:
    using Callback = std::function<void()>;

    // Stops the node's actions, then squashes (1.2, 0.8), stretches (0.8, 1.2) and settles at 1.
    static void ButtonAction(engine::Node* node);
    // The same squash over and over, with a pause of 1 after each.
    static void ButtonActionForever(engine::Node* node);
    // The squash around the node's current uniform scale.
    static void ButtonActionyuan(engine::Node* node);
    // Scale to a (exponential in), then to b (exponential out), each in t.
    static void PulseNode(engine::Node* node, float a, float b, float t, bool repeat, bool stopFirst);
    // Rotation to a, 0, b, 0 three times over, each step in t, then a rest of 2.
    static void RoteNode(engine::Node* node, float a, float b, float t, bool repeat, bool stopFirst);
    // From scale `from` to `to` in 0.3, overshooting.
    static void BulgeNode(engine::Node* node, engine::Vec2 from, engine::Vec2 to, Callback callFunc = {});
    static void BulgeNode(engine::Node* node, float from, float to, Callback callFunc = {});
    // From scale `from` to `to` in 0.4, pulling back first.
    static void BulgeNodeReverse(engine::Node* node, float to, float from, Callback callFunc = {});
    static void FadeInNode(engine::Node* node, float t, bool fromZero, Callback callFunc = {});
    static void FadeOutNode(engine::Node* node, float t, Callback callFunc = {});
    // To p in t, pulling back first.
    static void MoveTo(engine::Node* node, engine::Vec2 p, float t);
    // After delay, to p in 0.5, overshooting.
    static void MoveTo2(engine::Node* node, engine::Vec2 p, float delay);
    // After delay, jumps to `from` and glides to `to` in 0.5.
    static void NodeIn(engine::Node* node, engine::Vec2 from, engine::Vec2 to, float delay);
    static void NodeOut(engine::Node* node, engine::Vec2 p);
    // After delay, up by h in t and down again with a bounce in t.
    static void JeteNode3(engine::Node* node, float h, float t, bool repeat, float delay);
    // From scale `from`, after delay, to `to` in t and back with a bounce in t.
    static void JeteNode3Scale(engine::Node* node, float from, float to, float t, bool repeat, float delay);

    // A springy appearance from scale 0 to 1 (0.7 s) and the matching disappearance from 1 to 0 (0.38 s).
    // Autoreleased.
    [[nodiscard]] static engine::IntervalAction* genBounceShowAction();
    [[nodiscard]] static engine::IntervalAction* genBounceDisappearAction();
    // Shows the node and runs the bouncy appearance (or disappearance) after delay, then fn.
    static void NodeElasticAppear(engine::Node* node, Callback fn = {}, float delay = 0.0f);
    static void NodeElasticDisAppear(engine::Node* node, Callback fn = {}, float delay = 0.0f);
};

} // namespace sup
