#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A node that draws itself and its children only inside its content box (its bounding rectangle on
// screen when rotated), through the renderer's scissor clips; clips of nested clip nodes intersect.
// create() returns an autoreleased node.
class ClipNode : public Node {
public:
    [[nodiscard]] static ClipNode* create();
    [[nodiscard]] static ClipNode* create(Size size);

    // With clipping off it draws like a plain node.
    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    [[nodiscard]] bool isClippingEnabled() const { return m_clipping; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    bool m_clipping = true;
};

} // namespace engine
