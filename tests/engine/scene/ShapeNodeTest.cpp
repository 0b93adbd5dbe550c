/*
 * Draws shapes through a ShapeNode, reads the frame back as an image and compares its pixels, so
 * the checks cover what is rendered and not the stored geometry. Each test fills a node, passes it
 * to drawn and samples the result with pixelUp. The cases cover a disc's edge, a concave polygon
 * in both winding orders, position with opacity, and a node left with nothing to draw.
 */
#include "engine/scene/ShapeNode.h"

#include "engine/render/GlTestFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::test {
namespace {

class ShapeNodeTest : public GlTest {
protected:
};

TEST_F(ShapeNodeTest, DiscCoversThePixelsOfItsCircle) {
    ShapeNode* shapes = ShapeNode::create();
    shapes->drawDisc({200, 200}, 30, Green);
    const Image image = drawn(*shapes);
    for (int y = 160; y < 240; ++y) {
        for (int x = 160; x < 240; ++x) {
            // Measured from the pixel's centre, hence the half. Pixels from 29.5 to 30.5 away are
            // left unchecked, since the circle's edge may cut them.
            const float distance = Vec2(x + 0.5f, y + 0.5f).distance({200, 200});
            if (distance < 29.5f) {
                ASSERT_EQ(pixelUp(image, x, y), Green) << x << ", " << y;
            } else if (distance > 30.5f) {
                ASSERT_EQ(pixelUp(image, x, y), Clear) << x << ", " << y;
            }
        }
    }
}

// An L of 40 × 40 with a 30 × 30 notch at its upper right, at (300, 300).
std::vector<Vec2> lShape() {
    return {{300, 300}, {340, 300}, {340, 310}, {310, 310}, {310, 340}, {300, 340}};
}

class ShapeNodePolygon : public ShapeNodeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShapeNodePolygon, ConcavePolygonCoversExactlyItsInside) {
    std::vector<Vec2> points = lShape();
    if (GetParam()) {
        // The same outline with the opposite winding must fill the same pixels.
        std::reverse(points.begin(), points.end());
    }
    ShapeNode* shapes = ShapeNode::create();
    shapes->drawPolygon(points, Green);
    const Image image = drawn(*shapes);
    for (int y = 290; y < 350; ++y) {
        for (int x = 290; x < 350; ++x) {
            // Pixel (309, 339) is inside the upright arm, while (310, 310) is the notch's first
            // pixel.
            const bool inside = x >= 300 && y >= 300 && x < 340 && y < 340 && (x < 310 || y < 310);
            ASSERT_EQ(pixelUp(image, x, y), inside ? Green : Clear) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShapeNode, ShapeNodePolygon, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "clockwise" : "counter_clockwise"; });

TEST_F(ShapeNodeTest, ShapesFollowTheNodeAndItsOpacity) {
    ShapeNode* shapes = ShapeNode::create();
    shapes->drawPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {255, 255, 255, 255});
    shapes->setPosition({50, 60});
    shapes->setOpacity(102);
    const Image image = drawn(*shapes);
    // White's 255 × 102 / 255 gives 102 in the colour channels as well as in alpha.
    EXPECT_EQ(pixelUp(image, 55, 65), (Color4B{102, 102, 102, 102}));
    EXPECT_EQ(pixelUp(image, 45, 65), Clear);
}

TEST_F(ShapeNodeTest, ClearRemovesTheShapesAndTooFewPointsDrawNothing) {
    ShapeNode* shapes = ShapeNode::create();
    shapes->drawDisc({100, 100}, 10, Green);
    shapes->clear();
    shapes->drawPolygon({{0, 0}, {50, 50}}, Green);
    // Reset just before drawing, so that the count covers this frame alone.
    renderer().resetDrawCallCount();
    const Image image = drawn(*shapes);
    EXPECT_EQ(renderer().getDrawCallCount(), 0);
    EXPECT_EQ(pixelUp(image, 100, 100), Clear);
}

} // namespace
} // namespace engine::test
