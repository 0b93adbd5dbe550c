/*
 * Samples curves between two keys: a fraction of the time between them goes in, the weight of the
 * next key comes out. All cases run through one table.
 */
#include "engine/anim/Curve.h"

#include <gtest/gtest.h>

using engine::Curve;

namespace {

struct CurveCase {
    const char* name;
    Curve curve;
    float fraction;
    float weight;
};

// A Bézier curve takes the fraction as x and answers with y at that x. For (0.25, 0, 0.75, 1) the
// curve's midpoint is x = 0.5, y = 0.5. Control points with y outside 0 to 1 still end at weight
// 1.
TEST(Curve, SamplesLinearSteppedAndBezier) {
    const CurveCase cases[] = {
        {"linear start", Curve::linear(), 0.0f, 0.0f},
        {"linear quarter", Curve::linear(), 0.25f, 0.25f},
        {"linear end", Curve::linear(), 1.0f, 1.0f},
        {"stepped holds", Curve::stepped(), 0.5f, 0.0f},
        {"stepped just before the next key", Curve::stepped(), 0.999f, 0.0f},
        {"stepped at the next key", Curve::stepped(), 1.0f, 1.0f},
        {"ease in-out middle", Curve::bezier(0.25f, 0.0f, 0.75f, 1.0f), 0.5f, 0.5f},
        {"ease in-out tenth", Curve::bezier(0.25f, 0.0f, 0.75f, 1.0f), 0.1f, 0.039789f},
        {"ease in-out three quarters", Curve::bezier(0.25f, 0.0f, 0.75f, 1.0f), 0.75f, 0.817644f},
        {"ease in quarter", Curve::bezier(0.42f, 0.0f, 1.0f, 1.0f), 0.25f, 0.093465f},
        {"ease in middle", Curve::bezier(0.42f, 0.0f, 1.0f, 1.0f), 0.5f, 0.315357f},
        {"fast start tenth", Curve::bezier(0.0f, 0.8f, 0.2f, 1.0f), 0.1f, 0.656922f},
        {"bezier end points", Curve::bezier(0.3f, 2.0f, 0.6f, -1.0f), 1.0f, 1.0f},
        {"fraction above 1 is clamped", Curve::linear(), 1.5f, 1.0f},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(c.curve.apply(c.fraction), c.weight, 1e-4f) << c.name;
    }
}

} // namespace
