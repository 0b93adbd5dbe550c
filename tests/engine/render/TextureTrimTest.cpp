/*
 * Checks that textures which keep only the visible part of a picture look the same as whole ones.
 * Test pictures are built in memory, turned into a trimmed and a whole texture, drawn at the same
 * placements and compared pixel by pixel. This is done for full pictures and for rectangles cut
 * from them. A last test follows TextureCache as trimmed and whole loads of one file meet under
 * one name.
 */
#include "GlTestFixture.h"
#include "engine/core/FileSystem.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <functional>
#include <string>

namespace engine::test {
namespace {

// 40 × 30, transparent but for a soft-edged blob left of centre and a dot near the top: the part that can
// show, with its one-pixel border, is (5, 2) 22 × 19, about a third of the picture.
Image blob() {
    Image picture(40, 30, false);
    for (int y = 8; y < 20; ++y) {
        for (int x = 6; x < 18; ++x) {
            // Colour is not premultiplied: red 200 next to alpha 90 would be impossible otherwise.
            picture.setPixel(x, y, {200, 40, 90, static_cast<uint8_t>(x == 6 || y == 19 ? 90 : 255)});
        }
    }
    // This single dot sets the top and right limits of the visible part. With the border they
    // become y 2 and x 26; the blob alone would end at x 18.
    picture.setPixel(25, 3, {30, 160, 220, 255});
    return picture;
}

// `width` × `height` of a half-transparent colour from (left, top) to the far edges, transparent elsewhere.
Image cornerFill(int width, int height, int left, int top) {
    // The fill touches the right and bottom edges, so the border can add pixels only at the left
    // and top, and only where the picture has room for them.
    Image picture(width, height, false);
    for (int y = top; y < height; ++y) {
        for (int x = left; x < width; ++x) {
            picture.setPixel(x, y, {40, 200, 120, 160});
        }
    }
    return picture;
}

// Draws two sprites in turn at a few placements and expects the same pixels.
void expectSameLook(Sprite& ours, Sprite& reference, const std::function<Image(Sprite&)>& draw) {
    // Drawing comes in as a callback because this is a free function without access to the
    // fixture's renderer. A failed assertion in here returns from the helper alone, so callers use
    // it as their last step.
    struct Look {
        float scale;
        bool flipped;
    };
    // At scale 1.7 a 40 pixel wide picture spans 68 pixels, from −1.7 to 66.3, and so fills the
    // whole compared width; the smaller scales also show its outer edges.
    for (const Look& look : {Look{1.0f, false}, Look{0.88f, false}, Look{1.7f, true}}) {
        for (Sprite* sprite : {&ours, &reference}) {
            sprite->setPosition({32.3f, 31.6f});
            sprite->setScale(look.scale);
            sprite->setFlippedX(look.flipped);
        }
        const Image a = draw(ours);
        const Image b = draw(reference);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Counts rows from the bottom in each image, so the coordinates in a failure
                // message match the sprite's own.
                ASSERT_EQ(a.getPixel(x, a.getHeight() - 1 - y), b.getPixel(x, b.getHeight() - 1 - y))
                    << "scale " << look.scale << " at " << x << ", " << y;
            }
        }
    }
}

// The picture is a function and not an image, so it is built when its test runs.
struct TrimCase {
    const char* name;
    std::function<Image()> picture;
    Rect stored; // the part of the picture the texture keeps
};

class TrimTest : public GlTest {
protected:
    // Clears first, since the compared sprites are drawn one after the other and the earlier one
    // must not show in the later image.
    Image draw(Sprite& sprite) {
        renderer().clear({0, 0, 0, 0});
        return drawn(sprite);
    }
};

class TextureTrim : public TrimTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(TextureTrim, KeepsOnlyAMostlyTransparentPicturesVisiblePartAndLooksTheSame) {
    const TrimCase& c = GetParam();
    const Image picture = c.picture();
    Texture2D* trimmed = Texture2D::createTrimmed(picture);
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getStoredRect(), c.stored);
    EXPECT_EQ(trimmed->getContentSize(), c.stored.size) << "the texture holds just the stored part";
    // The texture has two sizes: its content size is what it stores, while the picture size stays
    // that of the original image.
    EXPECT_EQ(trimmed->getPictureSize(),
              Size(static_cast<float>(picture.getWidth()), static_cast<float>(picture.getHeight())));
    EXPECT_EQ(trimmed->isTrimmed(), c.stored.size != trimmed->getPictureSize());

    Sprite* ours = Sprite::createWithTexture(trimmed);
    Texture2D* whole = Texture2D::create(picture);
    Sprite* reference = Sprite::createWithTexture(whole, Rect(Vec2{}, whole->getContentSize()));
    // The sprite must take the picture size, even though its texture's content size is smaller
    // when trimmed.
    EXPECT_EQ(ours->getContentSize(), reference->getContentSize());
    expectSameLook(*ours, *reference, [this](Sprite& sprite) { return draw(sprite); });
}

// The limit is tested from both sides. A fill from row 11 needs rows 10 to 39, 1200 of 1600 pixels
// or 75 %, and is trimmed. One from row 9 needs 32 rows, 1280 pixels or 80 %, and stays whole. An
// empty picture has no visible part to cut to and keeps its full size.
INSTANTIATE_TEST_SUITE_P(
    Texture2D, TextureTrim,
    ::testing::Values(TrimCase{"mostly_transparent", blob, Rect(5, 2, 22, 19)},
                      // 40 × 30 of 40 × 40 with the border row: exactly three quarters is still trimmed.
                      TrimCase{"three_quarters", [] { return cornerFill(40, 40, 0, 11); }, Rect(0, 10, 40, 30)},
                      TrimCase{"more_than_three_quarters_stays_whole", [] { return cornerFill(40, 40, 0, 9); },
                               Rect(0, 0, 40, 40)},
                      TrimCase{"all_transparent_stays_whole", [] { return Image(16, 16, false); }, Rect(0, 0, 16, 16)}),
    [](const auto& info) { return std::string(info.param.name); });

struct FrameCase {
    const char* name;
    Rect rect; // picture pixels
};

class TrimmedTextureFrame : public TrimTest, public ::testing::WithParamInterface<FrameCase> {};

// A rectangle of a trimmed texture's picture shows what the same rectangle of the whole picture shows, and
// keeps its size, wherever it lies against the stored part.
TEST_P(TrimmedTextureFrame, ShowsTheSameRectangleOfThePicture) {
    const FrameCase& c = GetParam();
    const Image picture = blob();
    Texture2D* trimmed = Texture2D::createTrimmed(picture);
    // If the picture were not trimmed, both sprites would use whole textures and the comparison
    // would prove nothing.
    ASSERT_TRUE(trimmed && trimmed->isTrimmed());
    // The rectangle is in picture pixels for both sprites; for the trimmed texture it has to be
    // mapped onto the part stored from (5, 2).
    Sprite* ours = Sprite::createWithTexture(trimmed, c.rect);
    Sprite* reference = Sprite::createWithTexture(Texture2D::create(picture), c.rect);
    ASSERT_TRUE(ours && reference);
    EXPECT_EQ(ours->getContentSize(), c.rect.size);
    expectSameLook(*ours, *reference, [this](Sprite& sprite) { return draw(sprite); });
}

// The stored part covers x 5 to 26 and y 2 to 20. The last rectangle starts at (30, 22) and shares
// no pixel with it, yet must still give a sprite of 8 × 6 that shows nothing.
INSTANTIATE_TEST_SUITE_P(Texture2D, TrimmedTextureFrame,
                         ::testing::Values(FrameCase{"whole_picture", Rect(0, 0, 40, 30)},
                                           FrameCase{"inside_the_stored_part", Rect(8, 10, 6, 6)},
                                           FrameCase{"across_its_edge", Rect(0, 0, 12, 12)},
                                           FrameCase{"outside_it", Rect(30, 22, 8, 6)}),
                         [](const auto& info) { return std::string(info.param.name); });

class TextureCacheTrim : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        std::filesystem::create_directories(m_folder);
        ASSERT_TRUE(blob().savePng(m_folder + "/blob.png"));
        FileSystem::instance().addSearchPath(m_folder);
        // Emptied before the test as well as after it, so a blob.png cached earlier cannot stand
        // in for the file just written.
        TextureCache::instance().clear();
    }
    // Cached textures are let go while the base fixture is still set up.
    void TearDown() override {
        TextureCache::instance().clear();
        std::filesystem::remove_all(m_folder);
        GlTest::TearDown();
    }

    const std::string m_folder = (std::filesystem::temp_directory_path() / "makeover-texture-trim").string();
};

TEST_F(TextureCacheTrim, AWholeLoadReplacesATrimmedOneAndATrimmedLoadTakesWhateverIsCached) {
    TextureCache& cache = TextureCache::instance();
    // Holds a reference of its own, because the whole load below takes this texture's place in the
    // cache.
    RefPtr<Texture2D> trimmed = cache.loadTrimmed("blob.png");
    ASSERT_TRUE(trimmed && trimmed->isTrimmed());
    EXPECT_EQ(cache.loadTrimmed("blob.png"), trimmed.get()) << "cached, not loaded again";

    // A trimmed entry cannot serve this request, so the file is loaded again in full.
    Texture2D* whole = cache.load("blob.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(whole->isTrimmed()) << "pixel addressing (sheets, boards) needs the whole picture";
    EXPECT_EQ(cache.get("blob.png"), whole);
    // The other way round no reload is needed: a whole picture serves a trimmed request too, and
    // the same pointer comes back.
    EXPECT_EQ(cache.loadTrimmed("blob.png"), whole);
    // The whole texture replaced the trimmed one under the same name instead of being added beside
    // it.
    EXPECT_EQ(cache.size(), 1u);
    // References waiting in the pool would still be counted, so it is drained before checking that
    // the test's own is the only one left.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(trimmed->getReferenceCount(), 1) << "the trimmed texture lives on only where it is held";
}

} // namespace
} // namespace engine::test
