/*
 * Checks the easing curves first as plain functions of progress and then as a wrapper around a
 * running action. One table holds the expected values for each curve, and the parameterized tests
 * run over it to check the ends, two inner points and the range. The last two tests stand apart
 * from the table: one passes its own rate, the other plays an eased scale on a node.
 */
#include "engine/actions/Ease.h"

#include "ActionFixtures.h"
#include "engine/actions/ScaleTo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using engine::Ease;
using engine::EaseCurve;

namespace {

// Where a curve may leave [0, 1] between its ends.
enum class Overshoot { None, BelowZero, AboveOne, Both };

// One row of the table. The two sample values pin the shape of the curve, and overshoot tells the
// range test which bounds must be crossed and which must not.
struct CurveCase {
    const char* name;
    EaseCurve curve;
    float quarter; // the value at 0.25
    float half;    // the value at 0.5
    Overshoot overshoot;
};

// The values at 0.25 and 0.5 worked out apart from the engine (in double precision) from each curve's formula with its
// default parameter.
const CurveCase kCurves[] = {
    {"In", EaseCurve::In, 0.0625f, 0.25f, Overshoot::None},
    {"Out", EaseCurve::Out, 0.5f, 0.70711f, Overshoot::None},
    {"InOut", EaseCurve::InOut, 0.125f, 0.5f, Overshoot::None},
    {"ExponentialIn", EaseCurve::ExponentialIn, 0.00552f, 0.03125f, Overshoot::None},
    {"ExponentialOut", EaseCurve::ExponentialOut, 0.82322f, 0.96875f, Overshoot::None},
    {"ExponentialInOut", EaseCurve::ExponentialInOut, 0.01562f, 0.5f, Overshoot::None},
    {"SineIn", EaseCurve::SineIn, 0.07612f, 0.29289f, Overshoot::None},
    {"SineOut", EaseCurve::SineOut, 0.38268f, 0.70711f, Overshoot::None},
    {"SineInOut", EaseCurve::SineInOut, 0.14645f, 0.5f, Overshoot::None},
    {"BackIn", EaseCurve::BackIn, -0.06414f, -0.08770f, Overshoot::BelowZero},
    {"BackOut", EaseCurve::BackOut, 0.81741f, 1.08770f, Overshoot::AboveOne},
    {"BackInOut", EaseCurve::BackInOut, -0.09968f, 0.5f, Overshoot::Both},
    {"BounceIn", EaseCurve::BounceIn, 0.02734f, 0.23438f, Overshoot::None},
    {"BounceOut", EaseCurve::BounceOut, 0.47266f, 0.76562f, Overshoot::None},
    {"BounceInOut", EaseCurve::BounceInOut, 0.11719f, 0.5f, Overshoot::None},
    {"ElasticIn", EaseCurve::ElasticIn, -0.00552f, -0.01563f, Overshoot::BelowZero},
    {"ElasticOut", EaseCurve::ElasticOut, 0.91161f, 1.01563f, Overshoot::AboveOne},
    {"ElasticInOut", EaseCurve::ElasticInOut, -0.00781f, 0.5f, Overshoot::Both},
};

class EaseCurves : public ::testing::TestWithParam<CurveCase> {
protected:
    // Reads the current parameter, so it works only while a parameterized test is running.
    static float at(float t) { return Ease::apply(GetParam().curve, t, Ease::defaultParameter(GetParam().curve)); }
};

TEST_P(EaseCurves, StartAtZeroAndEndAtOneWithoutAJump) {
    EXPECT_EQ(at(0.0f), 0.0f);
    EXPECT_EQ(at(1.0f), 1.0f);
    // Points just inside the ends catch a curve that meets 0 or 1 only because the ends are set
    // apart. The tolerance leaves room for the exponential curves, which start from about 2^-10,
    // or 0.001, and not from zero.
    EXPECT_NEAR(at(0.00001f), 0.0f, 0.01f);
    EXPECT_NEAR(at(0.99999f), 1.0f, 0.01f);
    // Progress outside [0, 1] is held at the ends.
    EXPECT_EQ(at(-0.5f), 0.0f);
    EXPECT_EQ(at(1.5f), 1.0f);
}

TEST_P(EaseCurves, PassTheirQuarterAndMidpoint) {
    EXPECT_NEAR(at(0.25f), GetParam().quarter, 1e-4f);
    EXPECT_NEAR(at(0.5f), GetParam().half, 1e-4f);
}

TEST_P(EaseCurves, OvershootOnlyWhereTheCurveDoes) {
    // Starting from the allowed range means that a curve staying inside it leaves both values as
    // they are.
    float lowest = 0.0f;
    float highest = 1.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float value = at(static_cast<float>(i) / 1000.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    const Overshoot overshoot = GetParam().overshoot;
    const bool below = overshoot == Overshoot::BelowZero || overshoot == Overshoot::Both;
    const bool above = overshoot == Overshoot::AboveOne || overshoot == Overshoot::Both;
    // Comparing the two booleans checks both directions: a marked curve must overshoot and an
    // unmarked one must not. The margin of 0.001 keeps rounding from counting as overshoot.
    EXPECT_EQ(lowest < -1e-3f, below) << "lowest " << lowest;
    EXPECT_EQ(highest > 1.0f + 1e-3f, above) << "highest " << highest;
    // Back curves overshoot by a tenth, elastic ones by under four tenths; none runs away.
    EXPECT_GT(lowest, -0.4f);
    EXPECT_LT(highest, 1.4f);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ease, EaseCurves, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(Ease, RateShapesThePowerCurves) {
    // In gives 0.5^3 = 0.125. Out takes the root, so 0.125^(1/3) = 0.5. InOut runs the first half
    // at double speed and half height: (2 * 0.25)^3 / 2 = 0.0625.
    EXPECT_NEAR(Ease::apply(EaseCurve::In, 0.5f, 3.0f), 0.125f, 1e-6f);
    EXPECT_NEAR(Ease::apply(EaseCurve::Out, 0.125f, 3.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(Ease::apply(EaseCurve::InOut, 0.25f, 3.0f), 0.0625f, 1e-6f);
}

TEST(Ease, ReshapesTheMiddleOfAnActionButNotItsEnd) {
    engine::Node* node = fixtures::nodeOnStage();
    node->runAction(Ease::create(EaseCurve::BackOut, engine::ScaleTo::create(0.5f, 2.0f)));
    support::runFrames(15);
    EXPECT_NEAR(node->getScale(), 2.0877f, 1e-3f); // half-way, back-out is 1.0877 of the way
    EXPECT_GT(node->getScale(), 2.0f);
    support::runFrames(15);
    // Compared exactly: the overshoot must be gone at the end, with no rounding left in the scale.
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
