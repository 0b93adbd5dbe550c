/*
 * Draws sprites and compares the screen pixel by pixel with what their position, anchor, scale,
 * flip, stacking and opacity should give. Placement runs as a table of cases that check covered
 * and uncovered pixels alike. The other tests each build a small picture or node tree, draw it
 * once or more and sample telling points. Pictures are filled with y counted from the top, while
 * pixelUp counts from the bottom, so the two run in opposite directions.
 */
#include "engine/scene/Sprite.h"

#include "GlTestFixture.h"
#include "engine/core/FileSystem.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// A texture of `width` × `height` premultiplied pixels of one colour.
Texture2D* solid(Color4B color, int width = 8, int height = 4) {
    const std::vector<uint8_t> pixels = [&] {
        std::vector<uint8_t> all;
        for (int i = 0; i < width * height; ++i) {
            all.insert(all.end(), {color.r, color.g, color.b, color.a});
        }
        return all;
    }();
    return Texture2D::create(pixels.data(), width, height, true);
}

// One placement of an 8 × 4 sprite. The position is where the anchor lands, so the left edge is x
// − anchor · 8 · scale: 20 − 0.5 · 8 · 1 = 16 for the centred case.
struct PlacementCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY;
    Rect pixels; // the pixels the 8 × 4 sprite must cover, exactly
};

class SpritePlacement : public GlTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SpritePlacement, CoversExactlyTheExpectedPixels) {
    const PlacementCase& c = GetParam();
    Sprite* sprite = Sprite::createWithTexture(solid(Red));
    sprite->setPosition(c.position);
    sprite->setAnchorPoint(c.anchor);
    sprite->setScale(c.scaleX, c.scaleY);
    const Image image = drawn(*sprite);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Tests the pixel's centre, so edges on whole coordinates leave no doubt: for a span
            // of 16 to 24, pixel 16 (16.5) is inside and pixel 24 (24.5) is outside.
            const bool inside = c.pixels.contains({x + 0.5f, y + 0.5f});
            // Ends the test at the first wrong pixel, as one misplaced sprite could otherwise
            // report hundreds.
            ASSERT_EQ(pixelUp(image, x, y), inside ? Red : Clear) << "at " << x << ", " << y;
        }
    }
}

// All rectangles lie within the 64 × 64 pixels the test scans. The uneven scale gives 8 · 0.5 = 4
// by 4 · 3 = 12. With the anchor on the left edge, a scale of -1 makes the sprite reach left from
// x = 20 to 12.
INSTANTIATE_TEST_SUITE_P(
    Sprite, SpritePlacement,
    ::testing::Values(PlacementCase{"centred", {20, 20}, {0.5f, 0.5f}, 1, 1, Rect(16, 18, 8, 4)},
                      PlacementCase{"doubled", {20, 20}, {0.5f, 0.5f}, 2, 2, Rect(12, 16, 16, 8)},
                      PlacementCase{"corner_anchor_uneven_scale", {10, 20}, {0, 0}, 0.5f, 3, Rect(10, 20, 4, 12)},
                      PlacementCase{"top_right_anchor", {40, 40}, {1, 1}, 1, 1, Rect(32, 36, 8, 4)},
                      PlacementCase{"mirrored_by_negative_scale", {20, 20}, {0, 0}, -1, 1, Rect(12, 20, 8, 4)}),
    [](const auto& info) { return std::string(info.param.name); });

class SpriteTest : public GlTest {};

// Unlike a negative scale, a flip must leave the covered box where it is. The 4 × 2 picture at
// scale 4 stays on 16 × 8 pixels while its contents swap sides.
TEST_F(SpriteTest, FlipMirrorsThePictureInsideItsBox) {
    // Left half red, right half green; bottom row blue.
    Image picture(4, 2, false);
    for (int x = 0; x < 4; ++x) {
        picture.setPixel(x, 0, x < 2 ? Red : Green);
        // Row 1 is the bottom row of the picture, so after the vertical flip blue has to show at
        // the top, at y 6 of 8.
        picture.setPixel(x, 1, {0, 0, 255, 255});
    }
    Sprite* sprite = Sprite::createWithTexture(Texture2D::create(picture));
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(4);
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    const Image image = drawn(*sprite);
    EXPECT_EQ(pixelUp(image, 1, 1), Green) << "green now lower left";
    EXPECT_EQ(pixelUp(image, 14, 1), Red);
    EXPECT_EQ(pixelUp(image, 1, 6), Blue) << "blue now on top";
}

// Loading by file name may drop the transparent surroundings, but nothing visible may change. The
// sprite from the file is compared with one made from the complete picture.
TEST_F(SpriteTest, APictureFileDrawsOnlyItsVisiblePartAndLooksTheSame) {
    // 40 × 30, transparent but for a soft-edged blob left of centre and a dot near the top.
    Image picture(40, 30, false);
    for (int y = 8; y < 20; ++y) {
        for (int x = 6; x < 18; ++x) {
            // The left column and bottom row have alpha 90, giving soft edges where a fault in
            // filtering or blending would show.
            picture.setPixel(x, y, {200, 40, 90, static_cast<uint8_t>(x == 6 || y == 19 ? 90 : 255)});
        }
    }
    picture.setPixel(25, 3, {30, 160, 220, 255});
    const std::string folder = (std::filesystem::temp_directory_path() / "makeover-sprite-trim").string();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(picture.savePng(folder + "/blob.png"));
    // The sprite is created by bare file name, so the folder has to be searchable first.
    FileSystem::instance().addSearchPath(folder);

    Sprite* trimmed = Sprite::create("blob.png");
    ASSERT_NE(trimmed, nullptr);
    // The sprite still reports the full 40 × 30 picture, whatever the texture keeps.
    EXPECT_EQ(trimmed->getContentSize().width, 40.0f);
    EXPECT_EQ(trimmed->getContentSize().height, 30.0f);
    // The texture keeps just the visible part (with a pixel around it), which the frame covers.
    EXPECT_EQ(trimmed->getTexture()->getStoredRect(), Rect(5, 2, 22, 19));
    // The stored rectangle is measured in the picture, but the frame's is measured in the smaller
    // texture and so starts at zero.
    const Rect& rect = trimmed->getSpriteFrame()->getRect();
    EXPECT_EQ(rect.origin.x, 0.0f);
    EXPECT_EQ(rect.origin.y, 0.0f);
    EXPECT_EQ(rect.size.width, 22.0f);
    EXPECT_EQ(rect.size.height, 19.0f);
    Sprite* whole = Sprite::createWithTexture(Texture2D::create(picture), Rect(0, 0, 40, 30));
    struct Look {
        float scale;
        bool flipped;
    };
    // The fractional position and scales put edges between pixels, where filtering matters. The
    // flip tests that the off-centre visible part is mirrored about the middle of the full picture
    // and not about its own.
    for (const Look& look : {Look{1.0f, false}, Look{0.88f, false}, Look{1.7f, true}}) {
        for (Sprite* sprite : {trimmed, whole}) {
            sprite->setPosition({32.3f, 31.6f});
            sprite->setScale(look.scale);
            sprite->setFlippedX(look.flipped);
        }
        // Cleared before each draw so that neither image contains what the previous one left.
        renderer().clear({0, 0, 0, 0});
        const Image a = drawn(*trimmed);
        renderer().clear({0, 0, 0, 0});
        const Image b = drawn(*whole);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                ASSERT_EQ(pixelUp(a, x, y), pixelUp(b, x, y)) << "scale " << look.scale << " at " << x << ", " << y;
            }
        }
    }
    std::filesystem::remove_all(folder);
}

// The children arrive in the reverse of their z-order: red first with 2, blue last with -1.
// Drawing by arrival would put blue on top. Points (26, 20) and (24, 25) lie in all three 16 pixel
// squares, so red showing there proves the sorting.
TEST_F(SpriteTest, HigherZOrderDrawsOnTopWhateverTheArrival) {
    Node* root = Node::create();
    Sprite* red = Sprite::createWithTexture(solid(Red, 16, 16));
    Sprite* green = Sprite::createWithTexture(solid(Green, 16, 16));
    Sprite* blue = Sprite::createWithTexture(solid(Blue, 16, 16));
    red->setPosition({20, 20});
    green->setPosition({28, 20});
    blue->setPosition({24, 28});
    root->addChild(red, 2);
    root->addChild(green, 1);
    root->addChild(blue, -1); // under its parent's other children
    const Image image = drawn(*root);
    EXPECT_EQ(pixelUp(image, 26, 20), Red) << "red over green";
    EXPECT_EQ(pixelUp(image, 24, 25), Red) << "red over blue";
    EXPECT_EQ(pixelUp(image, 34, 25), Green) << "green over blue";
    EXPECT_EQ(pixelUp(image, 24, 34), Blue);
}

TEST_F(SpriteTest, OpacityCascadesAndBlendsOverWhatIsBelow) {
    Node* root = Node::create();
    Sprite* below = Sprite::createWithTexture(solid(Blue, 16, 16));
    below->setPosition({20, 20});
    Node* group = Node::create();
    // Opacity is set on the plain parent node, so the white sprite turns half transparent only if
    // the value is passed down to children.
    group->setOpacity(128);
    Sprite* above = Sprite::createWithTexture(solid({255, 255, 255, 255}, 16, 16));
    above->setPosition({20, 20});
    group->addChild(above);
    Sprite* alone = Sprite::createWithTexture(solid({255, 255, 255, 255}, 16, 16));
    // Far enough away to overlap nothing, so its pixel shows tint and opacity without any blending
    // against another sprite.
    alone->setPosition({60, 20});
    alone->setOpacity(64);
    alone->setColor({255, 0, 0});
    root->addChild(below);
    root->addChild(group);
    root->addChild(alone);
    const Image image = drawn(*root);
    // Half-transparent white over opaque blue: 128 + 0 · (1 − 128/255) in red and green, 128 + 255 · 127/255 in blue.
    const Color4B mixed = pixelUp(image, 20, 20);
    // One step of tolerance allows for rounding in the blend.
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.g, 128, 1);
    EXPECT_EQ(mixed.b, 255);
    EXPECT_EQ(mixed.a, 255);
    // Tinted red at opacity 64 over nothing: premultiplied (64, 0, 0, 64).
    EXPECT_EQ(pixelUp(image, 60, 20), (Color4B{64, 0, 0, 64}));
}

} // namespace
} // namespace engine::test
