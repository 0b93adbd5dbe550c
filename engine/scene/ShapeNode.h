#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace engine {

// A node that draws filled shapes given in its own space, in the order they were added, each tinted by
// the node's displayed colour and opacity. create() returns an autoreleased node.
class ShapeNode : public Node {
public:
    [[nodiscard]] static ShapeNode* create();

    // `color` straight alpha. The disc's edge is a polygon fine enough to stay within a quarter point.
    void drawDisc(Vec2 center, float radius, Color4B color);
    // A simple polygon (no crossing edges), convex or not, in either winding; fewer than 3 points draw nothing.
    void drawPolygon(const std::vector<Vec2>& points, Color4B color);
    void clear();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Shape {
        std::vector<Vec2> points;
        std::vector<uint16_t> triangles; // indices into points
        Color4B color;
    };

    std::vector<Shape> m_shapes;
};

} // namespace engine
