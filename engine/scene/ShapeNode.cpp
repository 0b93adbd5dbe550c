/*
 * Turns discs and polygons into triangle lists when they are added, so drawing only has to
 * transform and tint stored points. Each shape keeps its points in node space, 16-bit indices into
 * them and its untinted colour. The node's tint is applied at draw time, so later colour or
 * opacity changes show without rebuilding the shapes. Shapes reach the renderer one by one in the
 * order added.
 */
#include "engine/scene/ShapeNode.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/VertexColor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;

// Shoelace sum: positive when the points run counter-clockwise with y up, negative when clockwise.
// (0,0), (1,0), (1,1) gives crosses 0, 1 and 0, so 0.5.
float signedArea(const std::vector<Vec2>& points) {
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        area += points[i].cross(points[(i + 1) % points.size()]);
    }
    return area * 0.5f;
}

// Expects a, b, c counter-clockwise; clockwise corners would turn the test round. A point exactly
// on an edge counts as inside.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return (b - a).cross(p - a) >= 0.0f && (c - b).cross(p - b) >= 0.0f && (a - c).cross(p - c) >= 0.0f;
}

// Triangles of a simple polygon by ear clipping, as indices into `points`.
std::vector<uint16_t> triangulate(const std::vector<Vec2>& points) {
    std::vector<uint16_t> remaining(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        remaining[i] = static_cast<uint16_t>(i);
    }
    if (signedArea(points) < 0.0f) {
        std::reverse(remaining.begin(), remaining.end()); // counter-clockwise from here on
    }
    std::vector<uint16_t> triangles;
    while (remaining.size() > 3) {
        const std::size_t n = remaining.size();
        // n stands for "no ear found yet" and keeps the search running.
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const Vec2 a = points[remaining[(i + n - 1) % n]];
            const Vec2 b = points[remaining[i]];
            const Vec2 c = points[remaining[(i + 1) % n]];
            if ((b - a).cross(c - b) <= 0.0f) {
                continue; // reflex or flat corner
            }
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                const Vec2 p = points[remaining[k]];
                // Besides the three corners themselves, points at the same position as a corner
                // are passed over: they lie on the triangle's border, would count as inside and
                // would block the ear.
                empty = k == i || k == (i + 1) % n || k == (i + n - 1) % n || p == a || p == b || p == c ||
                        !insideTriangle(p, a, b, c);
            }
            ear = empty ? i : n;
        }
        if (ear == n) {
            break; // crossing edges: the rest goes out as a fan below
        }
        triangles.insert(triangles.end(), {remaining[(ear + n - 1) % n], remaining[ear], remaining[(ear + 1) % n]});
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    // Usually three indices are left and this adds the last triangle. A square 0, 1, 2, 3 first
    // loses ear 0 as (3, 0, 1), then ends here with (1, 2, 3). Either way n points give n − 2
    // triangles.
    for (std::size_t i = 1; i + 1 < remaining.size(); ++i) {
        triangles.insert(triangles.end(), {remaining[0], remaining[i], remaining[i + 1]});
    }
    return triangles;
}

} // namespace

ShapeNode* ShapeNode::create() {
    return createAutoreleased<ShapeNode>();
}

void ShapeNode::drawDisc(Vec2 center, float radius, Color4B color) {
    if (radius <= 0.0f) {
        return;
    }
    // Enough segments that the chord never falls more than a quarter point inside the circle.
    const float step = 2.0f * std::acos(std::max(0.0f, 1.0f - 0.25f / radius));
    const int segments = std::clamp(static_cast<int>(std::ceil(2.0f * Pi / step)), 12, 360);
    Shape disc{{center}, {}, color};
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        disc.points.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * radius);
        // Point 0 is the centre and the rim starts at 1. The modulo closes the circle: with 12
        // segments the last triangle is (0, 12, 1).
        disc.triangles.insert(disc.triangles.end(),
                              {0, static_cast<uint16_t>(1 + i), static_cast<uint16_t>(1 + (i + 1) % segments)});
    }
    m_shapes.push_back(std::move(disc));
}

void ShapeNode::drawPolygon(const std::vector<Vec2>& points, Color4B color) {
    if (points.size() < 3) {
        return;
    }
    // Indices are 16-bit, so a larger polygon would wrap them and join the wrong points.
    if (points.size() > std::numeric_limits<uint16_t>::max()) {
        log("SHAPE: polygon not drawn (%s): %zu points", getName().c_str(), points.size());
        return;
    }
    m_shapes.push_back({points, triangulate(points), color});
}

void ShapeNode::clear() {
    m_shapes.clear();
}

void ShapeNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    std::vector<TexturedVertex> vertices;
    for (const Shape& shape : m_shapes) {
        const Color4B color = vertexColor(*this, shape.color);
        // One buffer serves all the shapes and is overwritten for the next one, so the renderer
        // must be done with the pointer when drawTriangles returns.
        vertices.assign(shape.points.size(), {});
        for (std::size_t i = 0; i < shape.points.size(); ++i) {
            vertices[i] = {nodeToWorld.apply(shape.points[i]), color};
        }
        renderer.drawTriangles(nullptr, {}, vertices.data(), vertices.size(), shape.triangles.data(),
                               shape.triangles.size());
    }
}

} // namespace engine
