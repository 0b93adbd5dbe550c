/*
 * Defines small float value types for 2D geometry, with most of the arithmetic inline and
 * constexpr. Rect combines a Vec2 and a Size, and AffineTransform maps both points and rectangles.
 * Default values are usable as they are: zero vectors and sizes, an empty rectangle at the origin,
 * and the identity transform.
 */
#pragma once

#include <cmath>
#include <type_traits>

namespace engine {

// A point or a vector in design points (or pixels where a function says so).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    // Exact comparison without a tolerance; two calculations of the same point may differ by
    // rounding and compare unequal.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] float distance(Vec2 o) const { return (*this - o).length(); }
    [[nodiscard]] constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector with y upwards: (1, 0) and (0, 1)
    // give 1. Parallel vectors give 0.
    [[nodiscard]] constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    [[nodiscard]] Vec2 normalized() const {
        float len = length();
        // operator/ does not check its divisor, so the length is tested here; a zero vector stays
        // zero instead of turning into NaN.
        return len > 0.0f ? *this / len : Vec2{};
    }
    // t is not clamped: from (0, 0) to (10, 0), 0.5 gives (5, 0) and 1.5 gives (15, 0).
    [[nodiscard]] static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

// An axis-aligned rectangle; origin is the lower-left corner (y grows upwards).
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    [[nodiscard]] constexpr float minX() const { return origin.x; }
    [[nodiscard]] constexpr float minY() const { return origin.y; }
    // The far edges are derived from origin and size, so sizes should not be negative: maxX()
    // would fall below minX() and contains() would reject every point.
    [[nodiscard]] constexpr float maxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float maxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr float midX() const { return origin.x + size.width * 0.5f; }
    [[nodiscard]] constexpr float midY() const { return origin.y + size.height * 0.5f; }
    // All four edges are inclusive, so a point on the border shared by two adjacent rectangles is
    // inside both.
    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Two rectangles miss each other only if one lies wholly to one side of the other. Touching
    // counts as a hit: x ranges 0 to 10 and 10 to 20 intersect when the y ranges meet.
    [[nodiscard]] constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    [[nodiscard]] Rect unionWith(const Rect& o) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // These defaults are the identity that identity() returns, and translation() fills the fields
    // by position, so their order matters.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    [[nodiscard]] static constexpr AffineTransform identity() { return {}; }
    [[nodiscard]] static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    // Adds the translation, so it suits points; a direction would be shifted as well.
    [[nodiscard]] constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies this transform after `first`: (this * first)(p) == this(first(p)).
    [[nodiscard]] constexpr AffineTransform concat(const AffineTransform& first) const {
        // The order matters. A translation by 10 with a scale of 2 as `first` takes x = 3 to 16;
        // the scale with the translation as `first` takes it to 26.
        return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
                b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    [[nodiscard]] AffineTransform inverted() const;
    [[nodiscard]] Rect apply(const Rect& r) const;
};

// The build stops here if a type gains a member or a copy operation that rules out copying it byte
// by byte.
static_assert(std::is_trivially_copyable_v<Vec2>);
static_assert(std::is_trivially_copyable_v<Size>);
static_assert(std::is_trivially_copyable_v<Rect>);
static_assert(std::is_trivially_copyable_v<AffineTransform>);

} // namespace engine
