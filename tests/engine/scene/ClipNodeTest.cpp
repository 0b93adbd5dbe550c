/*
 * Renders small node trees and checks which pixels are lit, to show that a clip node cuts its
 * children to its own content box. Colour layers serve as the visible content, so their own fill
 * is checked first. In the clipping tests the children reach beyond the clip box, so a clip that
 * did nothing would light pixels outside it. Results are read either as single pixels or as the
 * bounding box that litBox finds.
 */
#include "engine/scene/ClipNode.h"

#include "engine/render/GlTestFixture.h"
#include "engine/scene/ColorLayer.h"

namespace engine::test {
namespace {

class ClipNodeTest : public GlTest {
protected:
    // Which pixels of the square [0, 400)² are lit, as the box they span (empty: none).
    static Rect litBox(const Image& image) {
        // The limits start inverted, so the first lit pixel sets all four of them, and a maxX
        // still at -1 means that nothing was lit.
        int minX = 400, minY = 400, maxX = -1, maxY = -1;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                if (pixelUp(image, x, y).a > 0) {
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    maxX = std::max(maxX, x);
                    maxY = std::max(maxY, y);
                }
            }
        }
        // Both limits are inclusive, hence the + 1: columns 10 to 39 make a width of 30.
        return maxX < 0 ? Rect() : Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
    }
};

TEST_F(ClipNodeTest, ColorLayerFillsItsBoxWithColourAndOpacity) {
    ColorLayer* layer = ColorLayer::create({255, 0, 0, 128}, 30, 20);
    layer->setPosition({10, 20});
    const Image image = drawn(*layer);
    EXPECT_EQ(litBox(image), Rect(10, 20, 30, 20));
    // The image holds colour multiplied by opacity: red 255 * 128 / 255 = 128, beside an alpha of
    // 128.
    EXPECT_EQ(pixelUp(image, 15, 25), (Color4B{128, 0, 0, 128}));
}

TEST_F(ClipNodeTest, ChildrenAreCutToTheContentBox) {
    ClipNode* clip = ClipNode::create({50, 40});
    clip->setPosition({100, 120});
    ColorLayer* child = ColorLayer::create(Red, 200, 200);
    // The child spans -50 to 150 both ways in the clip node's space, so it sticks out on all four
    // sides.
    child->setPosition({-50, -50});
    clip->addChild(child);
    const Image image = drawn(*clip);
    EXPECT_EQ(litBox(image), Rect(100, 120, 50, 40));
    EXPECT_EQ(pixelUp(image, 120, 130), Red);
}

TEST_F(ClipNodeTest, NestedClipsIntersectAndEndWithTheirNode) {
    Node* root = Node::create();
    ClipNode* outer = ClipNode::create({100, 100});
    outer->setPosition({100, 100});
    ClipNode* inner = ClipNode::create({100, 100});
    // In the scene the outer box covers 100 to 200 and the inner one 150 to 250, both ways. They
    // share 150 to 200, so 175 is lit, while 120 lies in the outer box alone and 210 in the inner
    // box alone.
    inner->setPosition({50, 50});
    inner->addChild(ColorLayer::create(Red, 400, 400));
    outer->addChild(inner);
    root->addChild(outer);
    ColorLayer* after = ColorLayer::create(Red, 10, 10);
    after->setPosition({300, 300});
    root->addChild(after);
    const Image image = drawn(*root);
    EXPECT_EQ(pixelUp(image, 175, 175), Red);
    EXPECT_EQ(pixelUp(image, 120, 120), Clear);
    EXPECT_EQ(pixelUp(image, 210, 210), Clear);
    EXPECT_EQ(pixelUp(image, 305, 305), Red) << "a sibling after the clip node is not clipped";
}

TEST_F(ClipNodeTest, ClippingSwitchedOffDrawsEverything) {
    ClipNode* clip = ClipNode::create({10, 10});
    clip->setClippingEnabled(false);
    clip->addChild(ColorLayer::create(Red, 100, 100));
    EXPECT_EQ(litBox(drawn(*clip)), Rect(0, 0, 100, 100));
}

} // namespace
} // namespace engine::test
