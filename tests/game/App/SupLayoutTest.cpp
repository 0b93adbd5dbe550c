/*
 * Tests the layout helpers that fit a 640 x 960 design to other screens. SupLayoutInit turns the
 * window's pixels into the global design size and scales, and the helpers for points and node
 * positions work from these, so each test sets its screen first. The day comparison stands apart
 * and needs no screen.
 */
#include "App/SupLayout.h"

#include "support/GameTest.h"

#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "support/Matchers.h"

using support::IsNear;

namespace {

class SupLayoutTest : public support::GameTest {};

// A window in pixels with the design area and scales expected for it. For 1536 x 2048 the height
// stays 960, the width becomes 960 * 1536 / 2048 = 720, and scaleX is 720 / 640 = 1.125.
struct Screen {
    engine::Size pixels;
    engine::Size design;
    float scaleX;
    float scaleY;
};

// 2:3 keeps the layout; taller screens grow the height, wider ones the width.
const Screen kScreens[] = {
    {{640, 960}, {640, 960}, 1.0f, 1.0f},
    {{1080, 1920}, {640, 1137.7778f}, 1.0f, 1.1851852f},
    {{1536, 2048}, {720, 960}, 1.125f, 1.0f},
};

} // namespace

TEST_F(SupLayoutTest, InitAdaptsTheLayoutToTheScreen) {
    for (const Screen& screen : kScreens) {
        engine::Stage::instance().setWindowSizeInPixels(screen.pixels);
        SupLayout::SupLayoutInit();
        EXPECT_THAT(engine::Size(SUP_DEFAULT_W, SUP_DEFAULT_H), IsNear(screen.design, 1e-3f)) << screen.pixels.width;
        EXPECT_FLOAT_EQ(SUP_SCALE_X, screen.scaleX);
        EXPECT_FLOAT_EQ(SUP_SCALE_Y, screen.scaleY);
    }
}

// Init is not called after the window changes, so the getters must work the scale out themselves.
// Both 0 and 0.005 count as not yet known.
TEST_F(SupLayoutTest, ScaleIsComputedOnTheSpotWhenNotYetKnown) {
    engine::Stage::instance().setWindowSizeInPixels({1536, 2048});
    SUP_SCALE_X = 0.0f;
    EXPECT_FLOAT_EQ(SupLayout::SupGetScaleX(), 1.125f);
    SUP_SCALE_Y = 0.005f;
    EXPECT_FLOAT_EQ(SupLayout::SupGetScaleY(), 1.0f);
}

// Offsets are scaled and then added to the anchored edge, without clamping: x = 10 from the right
// gives 720 + 11.25 = 731.25, outside the window. An offset of -40 gives 720 - 45 = 675.
TEST_F(SupLayoutTest, ScreenPointMeasuresFromTheAnchoredEdges) {
    useScreen({1536, 2048}); // window 720 x 960, scale 1.125 x 1
    const std::pair<SupAlignment, engine::Vec2> cases[] = {
        {SUP_ALIGN_LEFT_BOTTOM, {11.25f, 20}},   {SUP_ALIGN_CENTER_BOTTOM, {371.25f, 20}},
        {SUP_ALIGN_RIGHT_BOTTOM, {731.25f, 20}}, {SUP_ALIGN_CENTER, {371.25f, 500}},
        {SUP_ALIGN_RIGHT_TOP, {731.25f, 980}},   {SUP_ALIGN_LEFT_TOP, {11.25f, 980}},
    };
    for (const auto& [alignment, expected] : cases) {
        EXPECT_THAT(SupLayout::SupGetScreenPoint(10, 20, alignment), IsNear(expected)) << alignment;
    }
    EXPECT_THAT(SupLayout::SupGetScreenPoint({-40, -60}, SUP_ALIGN_RIGHT_TOP), IsNear(engine::Vec2(675, 900)));
    EXPECT_THAT(SupLayout::SupGetCenterXY(), IsNear(engine::Vec2(360, 480)));
}

TEST_F(SupLayoutTest, RelativePositionSetsTheScaleItNames) {
    useScreen({1080, 1920}); // scale 1 x 1.185
    const std::pair<ESupScale, engine::Vec2> cases[] = {
        {SUP_SCALE_NONE, {2, 2}},
        {SUP_SCALE_WIDTH, {1, 2}},
        {SUP_SCALE_HEIGHT, {2, SUP_SCALE_Y}},
        {SUP_SCALE_BOTH, {1, SUP_SCALE_Y}},
    };
    for (const auto& [mode, scale] : cases) {
        engine::RefPtr<engine::Node> node(engine::Node::create());
        // Starts at 2, so an axis the mode does not name is seen to keep its scale. The position
        // is scaled in every mode, even SUP_SCALE_NONE.
        node->setScale(2.0f);
        SupLayout::setRelativePos(node.get(), 0, -100, SUP_ALIGN_CENTER_TOP, mode);
        EXPECT_THAT(node->getPosition(), IsNear(engine::Vec2(320, SUP_DEFAULT_H - 100 * SUP_SCALE_Y), 1e-3f));
        EXPECT_THAT(engine::Vec2(node->getScaleX(), node->getScaleY()), IsNear(scale)) << mode;
    }
}

// The row a year later guards against comparing the day of the year alone: 365 days on is 14
// November 2024, and in that leap year it is day 319, just like 15 November 2023. A time of 0
// matches nothing, not even another 0.
TEST_F(SupLayoutTest, SameDayComparesLocalCalendarDays) {
    const long morning = 1700036400; // 2023-11-15 08:20 UTC
    const struct {
        long a;
        long b;
        bool same;
    } cases[] = {
        {morning, morning + 15 * 3600, true},       // 23:20 the same day
        {morning, morning + 16 * 3600, false},      // 00:20 the next day
        {morning, morning + 365L * 86400, false},   // the same day of the year a year later
        {morning + 16 * 3600, morning - 60, false}, // the day before
        {0, 0, false},                              // no day recorded yet
        {0, morning, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SupLayout::isSameDay(c.a, c.b), c.same) << c.a << " " << c.b;
    }
}
