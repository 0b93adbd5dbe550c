/*
 * Checks that a nine-slice sprite keeps its corners at picture size and stretches the parts
 * between them to fill its content size. The source picture has one colour for corners, one for
 * edges and one for the centre, so a pixel's colour tells which slice it came from. The
 * parameterised tests run twice, with the picture stored upright and stored turned in its texture,
 * and expect the same drawing from both. Each sets a content size, draws at (100, 100) and probes
 * pixels inside and just outside the box.
 */
#include "engine/scene/NineSliceSprite.h"

#include "engine/render/GlTestFixture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace engine::test {
namespace {

// A 12 × 12 picture cut at 4 and 8 both ways: red corners, green edges, a blue centre.
Color4B pictureColor(int x, int y) {
    // Columns 0 to 3 and 8 to 11 are outer ones: (1, 9) is a corner, (1, 5) an edge and (5, 5) the
    // centre.
    const bool edgeX = x < 4 || x >= 8;
    const bool edgeY = y < 4 || y >= 8;
    return edgeX && edgeY ? Red : edgeX || edgeY ? Green : Blue;
}

// The picture as a whole texture, or stored turned 90° clockwise as a sheet packs a rotated frame.
SpriteFrame* pictureFrame(bool rotated) {
    Image image(12, 12, false);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Turned clockwise, the picture's pixel (x, y) lands at (11 - y, x).
            image.setPixel(rotated ? 11 - y : x, rotated ? x : y, pictureColor(x, y));
        }
    }
    return SpriteFrame::create(Texture2D::create(image), Rect(0, 0, 12, 12), rotated, {}, {12, 12});
}

class NineSliceSpriteTest : public GlTest, public ::testing::WithParamInterface<bool> {
protected:
};

TEST_P(NineSliceSpriteTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    NineSliceSprite* sprite = NineSliceSprite::createWithSpriteFrame(pictureFrame(GetParam()), Rect(4, 4, 4, 4));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 12));
    // With 4 taken by the corner at each end, the middle stretches from 4 to 32 across and from 4
    // to 22 upwards.
    sprite->setContentSize({40, 30});
    const Image image = drawnAt(*sprite, {100, 100});
    // First column or row of each corner: 100 + 40 - 4 = 136 and 100 + 30 - 4 = 126.
    const int cornerX[2] = {100, 136};
    const int cornerY[2] = {100, 126};
    for (int cx : cornerX) {
        for (int cy : cornerY) {
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    ASSERT_EQ(pixelUp(image, cx + x, cy + y), Red) << cx + x << ", " << cy + y;
                }
            }
        }
    }
    EXPECT_EQ(pixelUp(image, 120, 101), Green); // bottom edge
    EXPECT_EQ(pixelUp(image, 120, 128), Green); // top edge
    EXPECT_EQ(pixelUp(image, 101, 115), Green); // left edge
    EXPECT_EQ(pixelUp(image, 138, 115), Green); // right edge
    EXPECT_EQ(pixelUp(image, 120, 115), Blue);
    // Column 140 and row 130 are the first ones beyond the 40 × 30 box.
    EXPECT_EQ(pixelUp(image, 140, 115), Clear);
    EXPECT_EQ(pixelUp(image, 120, 130), Clear);
}

TEST_P(NineSliceSpriteTest, BoxSmallerThanTwoCornersShrinksThem) {
    NineSliceSprite* sprite = NineSliceSprite::createWithSpriteFrame(pictureFrame(GetParam()), Rect(4, 4, 4, 4));
    // Two corners of 4 need 8 but the box has 6, so each shrinks to 3 and no room is left for
    // edges or centre.
    sprite->setContentSize({6, 6});
    const Image image = drawnAt(*sprite, {100, 100});
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(pixelUp(image, 100 + x, 100 + y).r, 255) << x << ", " << y;
        }
    }
    EXPECT_EQ(pixelUp(image, 106, 100), Clear);
}

TEST_P(NineSliceSpriteTest, EmptyInsetsStretchTheWholePicture) {
    NineSliceSprite* sprite = NineSliceSprite::createWithSpriteFrame(pictureFrame(GetParam()), Rect());
    // Without insets the picture simply doubles: 12 pixels in is picture pixel 6, in the blue
    // centre, and 1 pixel up is still in the outer row.
    sprite->setContentSize({24, 24});
    const Image image = drawnAt(*sprite, {100, 100});
    EXPECT_EQ(pixelUp(image, 100, 100), Red);
    EXPECT_EQ(pixelUp(image, 112, 112), Blue);
    EXPECT_EQ(pixelUp(image, 112, 101), Green);
}

INSTANTIATE_TEST_SUITE_P(NineSliceSprite, NineSliceSpriteTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "rotated_frame" : "whole_texture"; });

TEST(NineSliceSprite, MissingPictureGivesNull) {
    // A missing picture gives no sprite at all, so callers have to check for null.
    EXPECT_EQ(NineSliceSprite::create("no/such/panel.png", Rect(1, 1, 1, 1)), nullptr);
    EXPECT_EQ(NineSliceSprite::createWithSpriteFrame(nullptr, Rect(1, 1, 1, 1)), nullptr);
}

} // namespace
} // namespace engine::test
