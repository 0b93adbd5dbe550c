/*
 * Draws sprites into small offscreen render textures and compares the pixels read back, to pin
 * down blending, orientation and exact round trips through textures and PNG files. The tests share
 * one path: a picture becomes a texture, a sprite draws it into a cleared target, and the result
 * is read back as an image. The GL fixture provides the view and drains the autorelease pool after
 * each test, so the tests delete none of the objects they create.
 */
#include "engine/scene/RenderTexture.h"

#include "GlTestFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine::test {
namespace {

// The gradient relies on this value: its alpha, x * 16 + 15, reaches exactly 255 at x = 15 and
// would wrap in a wider picture.
constexpr int Side = 16;

// Every pixel of a premultiplied picture with varied colour and alpha.
Image gradient() {
    Image image(Side, Side, true);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const auto a = static_cast<uint8_t>(x * 16 + 15);
            // No colour channel exceeds alpha, as premultiplied data requires. At x = 3, y = 8
            // alpha is 63 and the pixel is (31, 31, 63, 63). Red grows with y, so a vertical flip
            // shows up.
            image.setPixel(x, y, {static_cast<uint8_t>(a * y / Side), static_cast<uint8_t>(a / 2), a, a});
        }
    }
    return image;
}

std::vector<uint8_t> bytes(const Image& image) {
    return {image.getData(), image.getData() + image.getWidth() * image.getHeight() * 4};
}

// A sprite drawn into a cleared render texture, its lower-left corner on the texture's.
Image drawnInto(RenderTexture& target, Sprite& sprite, Color4F clear = {0, 0, 0, 0}) {
    sprite.setAnchorPoint({0, 0});
    sprite.setPosition({0, 0});
    // Drawing has to sit between begin and end to land in the target; the pixels are read only
    // after end.
    target.beginWithClear(clear);
    target.draw(sprite);
    target.end();
    return target.newImage();
}

class RenderTextureTest : public GlTest {};

struct BlendCase {
    const char* name;
    BlendFunc blend;
    Color4B expected;
};

// Takes only the parameter interface, because TestWithParam would bring in a second Test base
// beside the one from GlTest.
class RenderTextureBlending : public GlTest, public ::testing::WithParamInterface<BlendCase> {};

// A brush of premultiplied (64, 0, 0, 64) over a board holding (40, 80, 120, 160).
TEST_P(RenderTextureBlending, BrushGivesTheExpectedMaskValues) {
    const BlendCase& c = GetParam();
    const std::vector<uint8_t> brush = [] {
        std::vector<uint8_t> all;
        for (int i = 0; i < Side * Side; ++i) {
            all.insert(all.end(), {64, 0, 0, 64});
        }
        return all;
    }();
    RenderTexture* board = RenderTexture::create(Side, Side);
    ASSERT_NE(board, nullptr);
    Sprite* sprite = Sprite::createWithTexture(Texture2D::create(brush.data(), Side, Side, true));
    sprite->setBlendFunc(c.blend);
    const Image image = drawnInto(*board, *sprite, {40 / 255.0f, 80 / 255.0f, 120 / 255.0f, 160 / 255.0f});
    const Color4B pixel = image.getPixel(Side / 2, Side / 2);
    // One step of tolerance allows for rounding on the GPU. In the paint case red is 64 + 40 * 191
    // / 255 = 93.96, expected as 94, and alpha is 64 + 160 * 191 / 255 = 183.8, expected as 184.
    EXPECT_NEAR(pixel.r, c.expected.r, 1);
    EXPECT_NEAR(pixel.g, c.expected.g, 1);
    EXPECT_NEAR(pixel.b, c.expected.b, 1);
    EXPECT_NEAR(pixel.a, c.expected.a, 1);
}

// brush · source factor + board · destination factor, with brush alpha 64/255.
INSTANTIATE_TEST_SUITE_P(
    RenderTexture, RenderTextureBlending,
    ::testing::Values(
        BlendCase{"paint_one_one_minus_src_alpha", {BlendFunc::One, BlendFunc::OneMinusSrcAlpha}, {94, 60, 90, 184}},
        BlendCase{"erase_zero_one_minus_src_alpha", {BlendFunc::Zero, BlendFunc::OneMinusSrcAlpha}, {30, 60, 90, 120}},
        BlendCase{"one_src_alpha", {BlendFunc::One, BlendFunc::SrcAlpha}, {74, 20, 30, 104}},
        BlendCase{"keep_zero_src_alpha", {BlendFunc::Zero, BlendFunc::SrcAlpha}, {10, 20, 30, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTextureTest, ReadBackTurnedIntoATextureRedrawsExactly) {
    RenderTexture* first = RenderTexture::create(Side, Side);
    RenderTexture* second = RenderTexture::create(Side, Side);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const Image original = gradient();
    const Image drawn = drawnInto(*first, *Sprite::createWithTexture(Texture2D::create(original)));
    // Must hold before the second pass means anything. The target is cleared to transparent, so it
    // adds nothing to the picture.
    ASSERT_EQ(bytes(drawn), bytes(original)) << "a premultiplied picture is drawn as it is";

    // A lost premultiplied mark would show here as a second scaling by alpha: red 31 at alpha 63
    // would drop to about 8.
    const Image again = drawnInto(*second, *Sprite::createWithTexture(Texture2D::create(drawn)));
    EXPECT_EQ(bytes(again), bytes(drawn));
}

TEST_F(RenderTextureTest, ItsOwnSpriteShowsThePictureUpright) {
    RenderTexture* first = RenderTexture::create(Side, Side);
    RenderTexture* second = RenderTexture::create(Side, Side);
    const Image drawn = drawnInto(*first, *Sprite::createWithTexture(Texture2D::create(gradient())));
    // Uses the sprite the render texture owns instead of a new one, so any flip needed to show its
    // rows upright has to come from that sprite.
    const Image again = drawnInto(*second, *first->getSprite());
    EXPECT_EQ(bytes(again), bytes(drawn));
}

TEST_F(RenderTextureTest, SavedFileDecodesToTheSameBytes) {
    RenderTexture* target = RenderTexture::create(Side, Side);
    const Image drawn = drawnInto(*target, *Sprite::createWithTexture(Texture2D::create(gradient())));
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("makeover-render-texture-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(target->saveToFile(file.string()));
    const Image decoded = Image::load(file.string());
    // The picture is already in memory, so the file can go before the checks, and a failed one
    // leaves nothing behind.
    std::filesystem::remove(file);
    ASSERT_EQ(decoded.getWidth(), Side);
    ASSERT_EQ(decoded.getHeight(), Side);
    // The drawn pixels are premultiplied and the file holds them unconverted, so the comparison is
    // byte for byte.
    EXPECT_EQ(bytes(decoded), bytes(drawn));
}

} // namespace
} // namespace engine::test
