/*
 * Implements the rectangle union and the transform operations that are too long for the header.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

// An empty rectangle still counts as a point, so joining with a default Rect stretches the result
// to (0, 0).
Rect Rect::unionWith(const Rect& o) const {
    float x0 = std::min(minX(), o.minX());
    float y0 = std::min(minY(), o.minY());
    float x1 = std::max(maxX(), o.maxX());
    float y1 = std::max(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

// A transform with zero determinant has no inverse and yields the identity. Scale 2 with tx 10
// inverts to scale 0.5 with tx -5, so 20 maps back to 5.
AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    if (det == 0.0f) {
        return identity();
    }
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// Returns the upright box around the four mapped corners, so a rotated rectangle usually gets a
// larger one.
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p0 = apply(Vec2{r.minX(), r.minY()});
    Vec2 p1 = apply(Vec2{r.maxX(), r.minY()});
    Vec2 p2 = apply(Vec2{r.minX(), r.maxY()});
    Vec2 p3 = apply(Vec2{r.maxX(), r.maxY()});
    float x0 = std::min({p0.x, p1.x, p2.x, p3.x});
    float x1 = std::max({p0.x, p1.x, p2.x, p3.x});
    float y0 = std::min({p0.y, p1.y, p2.y, p3.y});
    float y1 = std::max({p0.y, p1.y, p2.y, p3.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
