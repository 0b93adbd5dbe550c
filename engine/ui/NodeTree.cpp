/*
 * Looks up, copies and draws nodes on behalf of the widgets. Copying is recursive: cloneNode hands
 * widgets to their own clone() and rebuilds sprites itself, then cloneChildren calls cloneNode for
 * each child. drawDetached serves nodes a widget keeps outside the tree, such as the sprite in a
 * Picture.
 */
#include "engine/ui/NodeTree.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

Node* findNode(Node* root, const std::string& name) {
    // A null root is returned as it is, so callers may pass one on unchecked.
    if (!root || root->getName() == name) {
        return root;
    }
    return root->findChildByName(name);
}

void copyNodeProperties(const Node& source, Node& target) {
    target.setName(source.getName());
    target.setTag(source.getTag());
    target.setAnchorPoint(source.getAnchorPoint());
    target.setContentSize(source.getContentSize());
    target.setPosition(source.getPosition());
    target.setScale(source.getScaleX(), source.getScaleY());
    target.setRotation(source.getRotation());
    target.setSkewX(source.getSkewX());
    target.setSkewY(source.getSkewY());
    target.setVisible(source.isVisible());
    target.setOpacity(source.getOpacity());
    target.setColor(source.getColor());
    target.setCascadeOpacityEnabled(source.isCascadeOpacityEnabled());
    target.setCascadeColorEnabled(source.isCascadeColorEnabled());
    target.setUserInt(source.getUserInt());
}

void drawDetached(Node& node, Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity, Color3B color) {
    // These values stay on the node after the draw, replacing its own.
    node.setOpacity(opacity);
    node.setColor(color);
    node.draw(renderer, nodeToWorld);
}

void cloneChildren(const std::vector<Node*>& children, Node& target) {
    for (const Node* child : children) {
        // A child that cannot be copied is left out together with its subtree; its siblings are
        // still copied.
        if (Node* copy = cloneNode(*child)) {
            target.addChild(copy, child->getLocalZOrder());
        }
    }
}

Node* cloneNode(const Node& node) {
    if (const auto* widget = dynamic_cast<const Widget*>(&node)) {
        return widget->clone();
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        Sprite* copy = Sprite::create();
        copy->setSpriteFrame(sprite->getSpriteFrame());
        copy->setFlippedX(sprite->isFlippedX());
        copy->setFlippedY(sprite->isFlippedY());
        copy->setBlendFunc(sprite->getBlendFunc());
        // Comes after the frame, so the size, opacity and colour of the source have the last word.
        copyNodeProperties(*sprite, *copy);
        cloneChildren(sprite->getChildren(), *copy);
        return copy;
    }
    log("UI: node not copied (%s): only widgets and sprites can be copied", node.getName().c_str());
    return nullptr;
}

} // namespace engine::ui
