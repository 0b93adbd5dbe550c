#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {
class Renderer;
}

namespace engine::ui {

// The first node called `name` in the subtree of `root`, the root itself included, searched depth first
// with children in drawing order; null when there is none or root is null.
[[nodiscard]] Node* findNode(Node* root, const std::string& name);

// The same look-up, typed: null also when the node found is not a T.
template <class T> [[nodiscard]] T* findNode(Node* root, const std::string& name) {
    return dynamic_cast<T*>(findNode(root, name));
}

// Copies what every node has (name, tag, position, anchor, size, scale, rotation, skew, visibility,
// opacity, colour, their cascading and the user int); not the z-order, which belongs to the parent.
void copyNodeProperties(const Node& source, Node& target);

// An autoreleased copy of a widget subtree or a sprite; null (logged) for kinds that cannot be copied.
[[nodiscard]] Node* cloneNode(const Node& node);
// Draws a node that is not in the tree in a widget's place, with the colour and opacity the widget shows.
void drawDetached(Node& node, Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity, Color3B color);

// Adds copies of the children (those that can be copied) to target, with their z-orders.
void cloneChildren(const std::vector<Node*>& children, Node& target);

} // namespace engine::ui
