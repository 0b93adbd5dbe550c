#pragma once

namespace engine {

// How a keyframe's value moves towards the next key: straight, held until the next key, or along a cubic
// Bezier from (0,0) via (cx1,cy1) and (cx2,cy2) to (1,1) whose x is the fraction of time between the keys
// and whose y is the fraction of the value change.
class Curve {
public:
    enum class Kind { Linear, Stepped, Bezier };

    [[nodiscard]] static Curve linear() { return {}; }
    [[nodiscard]] static Curve stepped();
    [[nodiscard]] static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    // The weight of the next key's value at `fraction` (0..1) of the time between the two keys.
    [[nodiscard]] float apply(float fraction) const;
    [[nodiscard]] Kind getKind() const { return m_kind; }

private:
    Kind m_kind = Kind::Linear;
    float m_cx1 = 0.0f, m_cy1 = 0.0f, m_cx2 = 1.0f, m_cy2 = 1.0f;
};

} // namespace engine
