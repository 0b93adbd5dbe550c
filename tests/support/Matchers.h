/*
 * Overloads of one comparison are turned into a gmock matcher. The matcher's body calls it with
 * the actual value, the expected one and the tolerance, and overload resolution picks the version
 * for their type. Compound types break down into their parts until single floats are compared, so
 * one tolerance holds for each component on its own, not for a distance.
 */
#pragma once

#include "support/Printers.h"

#include <gmock/gmock.h>

#include <cmath>

// IsNear(expected) or IsNear(expected, tolerance): component-wise near-equality for floats, points, sizes,
// rectangles, transforms and float colours. The default tolerance suits design-point geometry.
namespace support {

inline constexpr float DefaultTolerance = 1e-4f;

inline bool near(float a, float b, float tolerance) {
    // The bound is inclusive. A NaN on either side fails, and so do two equal infinities, because
    // their difference is NaN.
    return std::fabs(a - b) <= tolerance;
}
inline bool near(engine::Vec2 a, engine::Vec2 b, float tolerance) {
    return near(a.x, b.x, tolerance) && near(a.y, b.y, tolerance);
}
inline bool near(engine::Size a, engine::Size b, float tolerance) {
    return near(a.width, b.width, tolerance) && near(a.height, b.height, tolerance);
}
inline bool near(const engine::Rect& a, const engine::Rect& b, float tolerance) {
    return near(a.origin, b.origin, tolerance) && near(a.size, b.size, tolerance);
}
inline bool near(const engine::AffineTransform& a, const engine::AffineTransform& b, float tolerance) {
    return near(a.a, b.a, tolerance) && near(a.b, b.b, tolerance) && near(a.c, b.c, tolerance) &&
           near(a.d, b.d, tolerance) && near(a.tx, b.tx, tolerance) && near(a.ty, b.ty, tolerance);
}
inline bool near(engine::Color4F a, engine::Color4F b, float tolerance) {
    return near(a.r, b.r, tolerance) && near(a.g, b.g, tolerance) && near(a.b, b.b, tolerance) &&
           near(a.a, b.a, tolerance);
}

// The description prints the expected value through gtest, which is why Printers.h is included.
MATCHER_P2(IsNear, expected, tolerance,
           std::string(negation ? "is not" : "is") + " within " + ::testing::PrintToString(tolerance) + " of " +
               ::testing::PrintToString(expected)) {
    return near(arg, expected, tolerance);
}

// Overloads the two-argument function that MATCHER_P2 generates.
template <class T> auto IsNear(const T& expected) {
    return IsNear(expected, DefaultTolerance);
}

} // namespace support
