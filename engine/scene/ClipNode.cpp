/*
 * Wraps the normal visit of a node and its children in a scissor clip; an invisible or unclipped
 * node goes straight to Node::visit().
 */
#include "engine/scene/ClipNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClipNode* ClipNode::create() {
    return createAutoreleased<ClipNode>();
}

ClipNode* ClipNode::create(Size size) {
    ClipNode* node = create();
    node->setContentSize(size);
    return node;
}

void ClipNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!m_clipping || !isVisible()) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // Needed for the clip box alone: Node::visit() is handed the parent's transform.
    const AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    renderer.pushClip(nodeToWorld.apply(Rect(Vec2{}, getContentSize())));
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

} // namespace engine
