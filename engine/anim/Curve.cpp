#include "engine/anim/Curve.h"

#include <algorithm>

namespace engine {

namespace {

// One coordinate of the Bezier from 0 via p1, p2 to 1 at parameter t.
float bezierAt(float p1, float p2, float t) {
    float u = 1.0f - t;
    return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}

} // namespace

Curve Curve::stepped() {
    Curve curve;
    curve.m_kind = Kind::Stepped;
    return curve;
}

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve;
    curve.m_kind = Kind::Bezier;
    // The time axis must be monotonic for "x equals the fraction" to have one answer.
    curve.m_cx1 = std::clamp(cx1, 0.0f, 1.0f);
    curve.m_cx2 = std::clamp(cx2, 0.0f, 1.0f);
    curve.m_cy1 = cy1;
    curve.m_cy2 = cy2;
    return curve;
}

float Curve::apply(float fraction) const {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    switch (m_kind) {
    case Kind::Linear:
        return fraction;
    case Kind::Stepped:
        return fraction >= 1.0f ? 1.0f : 0.0f;
    case Kind::Bezier:
        break;
    }
    // x(t) is monotonic on [0,1] with clamped control points, so bisection always converges.
    float low = 0.0f;
    float high = 1.0f;
    for (int i = 0; i < 32; ++i) {
        float mid = 0.5f * (low + high);
        if (bezierAt(m_cx1, m_cx2, mid) < fraction) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return bezierAt(m_cy1, m_cy2, 0.5f * (low + high));
}

} // namespace engine
