#include "engine/render/Renderer.h"

#include "GlTestFixture.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderState.h"
#include "engine/render/Texture2D.h"

#include <vector>

namespace engine::test {
namespace {

class RendererTest : public GlTest {
protected:
    // A 1 × 1 texture of one premultiplied colour.
    static Texture2D* solidTexture(Color4B color) {
        const uint8_t pixel[4] = {color.r, color.g, color.b, color.a};
        return Texture2D::create(pixel, 1, 1, true);
    }

    // A quad over the pixels [x0, x1) × [y0, y1) of the current target, white unless a colour is given.
    static void quad(const Texture2D* texture, const RenderState& state, float x0, float y0, float x1, float y1,
                     Color4B color = {255, 255, 255, 255}) {
        const TexturedVertex corners[4] = {
            {{x0, y0}, color, 0, 1}, {{x1, y0}, color, 1, 1}, {{x1, y1}, color, 1, 0}, {{x0, y1}, color, 0, 0}};
        renderer().drawQuad(texture, state, corners);
    }

    // A 32 × 32 framebuffer cleared to transparent, drawn into until end().
    Framebuffer* beginTarget() {
        Framebuffer* target = Framebuffer::create(32, 32);
        EXPECT_NE(target, nullptr);
        target->begin(renderer());
        renderer().clear({0, 0, 0, 0});
        return target;
    }
};

TEST_F(RendererTest, QuadCoversExactlyItsPixels) {
    Framebuffer* target = beginTarget();
    quad(solidTexture({255, 0, 0, 255}), {}, 4, 6, 12, 20);
    target->end(renderer());
    const Image image = target->readImage();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool inside = x >= 4 && x < 12 && y >= 6 && y < 20;
            ASSERT_EQ(pixelUp(image, x, y), (inside ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 0, 0}))
                << "at " << x << ", " << y;
        }
    }
}

struct BatchCase {
    const char* name;
    std::vector<int> textures; // index of the texture of each quad in drawing order; -1: plain colour
    bool customProgram;        // a program of its own instead of the standard one
    int drawCalls;
    float quadSize = 4.0f; // every quad is a square of this side
};

class RendererBatching : public RendererTest, public ::testing::WithParamInterface<BatchCase> {};

std::vector<int> repeated(std::vector<int> pattern, int times) {
    std::vector<int> all;
    for (int i = 0; i < times; ++i) {
        all.insert(all.end(), pattern.begin(), pattern.end());
    }
    return all;
}

// Each texture of `textures` `length` times in a row.
std::vector<int> longRuns(std::vector<int> textures, int length) {
    std::vector<int> all;
    for (int texture : textures) {
        all.insert(all.end(), static_cast<std::size_t>(length), texture);
    }
    return all;
}

TEST_P(RendererBatching, DrawCallsFollowTextureAndProgramChanges) {
    const BatchCase& c = GetParam();
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 5; ++i) {
        textures.push_back(solidTexture({uint8_t(i * 50), 0, 0, 255}));
    }
    ShaderState* custom = ShaderState::create(ShaderCache::instance().getStandard(StandardProgram::Textured));
    RenderState state;
    if (c.customProgram) {
        state.program = custom->getProgram();
        state.uniforms = custom;
    }
    Framebuffer* target = beginTarget();
    renderer().resetDrawCallCount();
    for (int index : c.textures) {
        quad(index < 0 ? nullptr : textures[index], state, 0, 0, c.quadSize, c.quadSize);
    }
    target->end(renderer());
    EXPECT_EQ(renderer().getDrawCallCount(), c.drawCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, RendererBatching,
    ::testing::Values(BatchCase{"one_texture", std::vector<int>(100, 0), false, 1},
                      BatchCase{"two_textures_alternating", repeated({0, 1}, 50), false, 1},
                      BatchCase{"four_textures_mixed", repeated({0, 1, 2, 3}, 25), false, 1},
                      // The fifth texture opens a second batch, which then takes 0, 1 and 2 as well.
                      BatchCase{"five_textures_grouped", {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, false, 2},
                      // Runs of 16 quads or more go out one draw call per texture, with the one-texture program.
                      BatchCase{"four_textures_in_long_runs", longRuns({0, 1, 2, 3}, 16), false, 4},
                      BatchCase{"long_runs_mixed_in_between", longRuns({0, 1}, 5), false, 1},
                      // GL is told to start on long batches early; that splits no draw call.
                      BatchCase{"thousands_of_one_texture", std::vector<int>(5000, 0), false, 1},
                      BatchCase{"thousands_in_long_runs", longRuns({0, 1, 2, 3}, 2500), false, 4},
                      // Runs covering 64 × 64 points or more on average are drawn one by one as well.
                      BatchCase{"large_quads_of_three_textures", {0, 1, 2}, false, 3, 64},
                      BatchCase{"medium_quads_of_four_textures", {0, 1, 1, 2, 2, 3}, false, 1, 32},
                      BatchCase{"own_program_one_texture", std::vector<int>(10, 2), true, 1},
                      BatchCase{"own_program_alternating", repeated({0, 1}, 3), true, 6},
                      BatchCase{"plain_colour", std::vector<int>(10, -1), false, 1},
                      BatchCase{"thousands_of_plain_colour", std::vector<int>(10000, -1), false, 1},
                      // Colour and texture use different programs: each change is a draw call.
                      BatchCase{"plain_colour_between_textures", {0, -1, -1, 0, 0, -1}, false, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, BlendChangeStartsANewDrawCall) {
    Texture2D* texture = solidTexture({255, 255, 255, 255});
    RenderState normal;
    RenderState additive;
    additive.blend = BlendFunc::additive();
    Framebuffer* target = beginTarget();
    renderer().resetDrawCallCount();
    quad(texture, normal, 0, 0, 1, 1);
    quad(texture, normal, 0, 0, 1, 1);
    quad(texture, additive, 0, 0, 1, 1);
    quad(texture, normal, 0, 0, 1, 1);
    target->end(renderer());
    EXPECT_EQ(renderer().getDrawCallCount(), 3);
}

TEST_F(RendererTest, LaterQuadsCoverEarlierOnesWithinOneBatch) {
    Texture2D* red = solidTexture({255, 0, 0, 255});
    Texture2D* green = solidTexture({0, 255, 0, 255});
    Framebuffer* target = beginTarget();
    renderer().resetDrawCallCount();
    quad(red, {}, 0, 0, 16, 32);
    quad(green, {}, 8, 0, 24, 32);
    quad(red, {}, 16, 0, 32, 32);
    target->end(renderer());
    EXPECT_EQ(renderer().getDrawCallCount(), 1);
    const Image image = target->readImage();
    EXPECT_EQ(pixelUp(image, 4, 4), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelUp(image, 12, 4), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelUp(image, 20, 4), (Color4B{255, 0, 0, 255}));
}

TEST_F(RendererTest, PlainColourQuadsShareADrawCallAndKeepTheirColours) {
    const Color4B colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    Framebuffer* target = beginTarget();
    renderer().resetDrawCallCount();
    for (int i = 0; i < 3; ++i) {
        const float x = static_cast<float>(i * 8);
        quad(nullptr, {}, x, 0, x + 12, 32, colours[i]);
    }
    target->end(renderer());
    EXPECT_EQ(renderer().getDrawCallCount(), 1);
    const Image image = target->readImage();
    EXPECT_EQ(pixelUp(image, 4, 4), colours[0]);
    EXPECT_EQ(pixelUp(image, 12, 4), colours[1]);
    EXPECT_EQ(pixelUp(image, 20, 4), colours[2]);
    EXPECT_EQ(pixelUp(image, 30, 4), (Color4B{0, 0, 0, 0}));
}

// Opaque plain colour is drawn unblended; whatever follows it must blend again.
TEST_F(RendererTest, TranslucentDrawsAfterOpaqueColourStillBlend) {
    Framebuffer* target = beginTarget();
    renderer().resetDrawCallCount();
    quad(nullptr, {}, 0, 0, 32, 32, {255, 0, 0, 255});
    quad(solidTexture({0, 128, 0, 128}), {}, 0, 0, 16, 32);
    quad(nullptr, {}, 16, 0, 32, 32, {0, 0, 128, 128});
    target->end(renderer());
    EXPECT_EQ(renderer().getDrawCallCount(), 3);
    const Image image = target->readImage();
    const auto expectNear = [](Color4B actual, Color4B expected, const char* where) {
        EXPECT_NEAR(actual.r, expected.r, 1) << where;
        EXPECT_NEAR(actual.g, expected.g, 1) << where;
        EXPECT_NEAR(actual.b, expected.b, 1) << where;
        EXPECT_NEAR(actual.a, expected.a, 1) << where;
    };
    expectNear(pixelUp(image, 4, 4), {127, 128, 0, 255}, "textured half");
    expectNear(pixelUp(image, 20, 4), {127, 0, 128, 255}, "coloured half");
}

// A texture whose every pixel has full alpha, drawn at full opacity by the standard program, hides what is
// under it, so it goes out without blending; anything translucent in the batch keeps the blending.
struct OpaqueCase {
    const char* name;
    std::vector<Color4B> pixels; // of each texture drawn, a 2 x 1 picture each; one quad per texture
    uint8_t vertexAlpha;
    bool customProgram;
    bool blended;
};

class RendererOpaqueTextures : public RendererTest, public ::testing::WithParamInterface<OpaqueCase> {};

TEST_P(RendererOpaqueTextures, BlendOnlyWhereSomethingShowsThrough) {
    const OpaqueCase& c = GetParam();
    RenderState state;
    if (c.customProgram) {
        ShaderState* custom = ShaderState::create(ShaderCache::instance().getStandard(StandardProgram::Textured));
        state.program = custom->getProgram();
        state.uniforms = custom;
    }
    Framebuffer* target = beginTarget();
    renderer().clear({1, 0, 0, 1});
    renderer().resetDrawCallCount();
    for (std::size_t i = 0; i + 1 < c.pixels.size(); i += 2) {
        const uint8_t bytes[8] = {c.pixels[i].r,     c.pixels[i].g,     c.pixels[i].b,     c.pixels[i].a,
                                  c.pixels[i + 1].r, c.pixels[i + 1].g, c.pixels[i + 1].b, c.pixels[i + 1].a};
        const float x = static_cast<float>(i * 8);
        quad(Texture2D::create(bytes, 2, 1, true), state, x, 0, x + 16, 32,
             {c.vertexAlpha, c.vertexAlpha, c.vertexAlpha, c.vertexAlpha});
    }
    target->end(renderer());
    const RenderWork& work = renderer().getWork();
    EXPECT_GT(work.pixels, 0.0);
    EXPECT_EQ(work.blendedPixels, c.blended ? work.pixels : 0.0);
    const Image image = target->readImage();
    if (c.vertexAlpha == 255 && !c.blended) {
        EXPECT_EQ(pixelUp(image, 1, 16), c.pixels[0]) << "the texture's own colour, not the red under it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, RendererOpaqueTextures,
    ::testing::Values(OpaqueCase{"opaque", {{0, 200, 0, 255}, {0, 0, 200, 255}}, 255, false, false},
                      OpaqueCase{"two_opaque_in_one_batch",
                                 {{0, 200, 0, 255}, {0, 0, 200, 255}, {9, 9, 9, 255}, {90, 90, 90, 255}},
                                 255,
                                 false,
                                 false},
                      OpaqueCase{"one_translucent_pixel", {{0, 200, 0, 255}, {0, 0, 100, 128}}, 255, false, true},
                      OpaqueCase{"opaque_then_translucent_in_one_batch",
                                 {{0, 200, 0, 255}, {0, 0, 200, 255}, {0, 0, 0, 0}, {90, 90, 90, 255}},
                                 255,
                                 false,
                                 true},
                      OpaqueCase{"faded_by_its_opacity", {{0, 200, 0, 255}, {0, 0, 200, 255}}, 128, false, true},
                      OpaqueCase{"program_of_its_own", {{0, 200, 0, 255}, {0, 0, 200, 255}}, 255, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, LongRunsOfSeveralTexturesEachKeepTheirTexture) {
    const Color4B colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    Framebuffer* target = beginTarget();
    for (int t = 0; t < 3; ++t) {
        Texture2D* texture = solidTexture(colours[t]);
        for (int i = 0; i < 20; ++i) {
            const float x = static_cast<float>(i % 10 * 3);
            const float y = static_cast<float>(t * 10 + i / 10 * 4);
            quad(texture, {}, x, y, x + 3, y + 4);
        }
    }
    renderer().resetDrawCallCount();
    target->end(renderer());
    EXPECT_EQ(renderer().getDrawCallCount(), 3);
    const Image image = target->readImage();
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(pixelUp(image, 1, t * 10 + 1), colours[t]) << "run " << t;
        EXPECT_EQ(pixelUp(image, 28, t * 10 + 6), colours[t]) << "run " << t;
    }
}

TEST_F(RendererTest, ColoredTrianglesNeedNoTexture) {
    Framebuffer* target = beginTarget();
    const Color4B blue{0, 0, 255, 255};
    const TexturedVertex triangle[3] = {{{0, 0}, blue}, {{32, 0}, blue}, {{0, 32}, blue}};
    const uint16_t indices[3] = {0, 1, 2};
    renderer().drawTriangles(nullptr, {}, triangle, 3, indices, 3);
    target->end(renderer());
    const Image image = target->readImage();
    EXPECT_EQ(pixelUp(image, 2, 2), blue);
    EXPECT_EQ(pixelUp(image, 30, 30), (Color4B{0, 0, 0, 0}));
}

TEST_F(RendererTest, NestedClipsKeepOnlyTheirIntersection) {
    Framebuffer* target = beginTarget();
    Texture2D* white = solidTexture({255, 255, 255, 255});
    renderer().pushClip(Rect(4, 4, 16, 16));
    renderer().pushClip(Rect(10, 0, 32, 12));
    quad(white, {}, 0, 0, 32, 32);
    renderer().popClip();
    renderer().popClip();
    target->end(renderer());
    const Image image = target->readImage();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool inside = x >= 10 && x < 20 && y >= 4 && y < 12;
            ASSERT_EQ(pixelUp(image, x, y).a, inside ? 255 : 0) << "at " << x << ", " << y;
        }
    }
}

// A 64 × 64 picture whose texel (x, y) is (8x mod 256, 4y, 0, 255): neighbours differ, so a stretched draw
// shows colours between them.
Texture2D* stripedTexture() {
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &pixels[static_cast<std::size_t>(y * 64 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 8 % 256);
            p[1] = static_cast<uint8_t>(y * 4);
            p[3] = 255;
        }
    }
    return Texture2D::create(pixels.data(), 64, 64, true);
}

// A picture drawn texel for pixel shows its texels exactly; the same picture stretched in the same frame, and
// in the next one, still blends neighbouring texels.
TEST_F(RendererTest, PicturesTexelForPixelAndStretchedInTurn) {
    Texture2D* picture = stripedTexture();
    Framebuffer* target = Framebuffer::create(128, 128);
    ASSERT_NE(target, nullptr);
    const auto texelRed = [](int x) { return x * 8 % 256; };
    for (int frame = 0; frame < 2; ++frame) {
        target->begin(renderer());
        renderer().clear({0, 0, 0, 0});
        renderer().resetDrawCallCount();
        if (frame == 0) {
            quad(picture, {}, 0, 0, 64, 64);
        }
        // The left half of the picture over 64 × 64 pixels: two pixels a texel across.
        const Color4B white{255, 255, 255, 255};
        const TexturedVertex stretched[4] = {
            {{64, 0}, white, 0, 1}, {{128, 0}, white, 0.5f, 1}, {{128, 64}, white, 0.5f, 0}, {{64, 64}, white, 0, 0}};
        renderer().drawQuad(picture, {}, stretched);
        target->end(renderer());
        // One texture filters one way at a time: the two draws cannot share a draw call.
        EXPECT_EQ(renderer().getDrawCallCount(), frame == 0 ? 2 : 1) << "frame " << frame;
        const Image image = target->readImage();
        if (frame == 0) {
            for (int x : {0, 1, 31, 32, 63}) {
                EXPECT_EQ(pixelUp(image, x, 63 - 10), (Color4B{static_cast<uint8_t>(texelRed(x)), 40, 0, 255}))
                    << "texel " << x;
            }
        }
        // Pixel 66's centre lies a quarter of a texel short of texel 1's centre, towards texel 0.
        EXPECT_NEAR(pixelUp(image, 66, 40).r, 0.25 * texelRed(0) + 0.75 * texelRed(1), 1.0) << "frame " << frame;
    }
}

struct ClearDrawCase {
    const char* name;
    BlendFunc blend;
    Color4B seen; // over opaque red
    int drawCalls;
};

class RendererClearDraws : public RendererTest, public ::testing::WithParamInterface<ClearDrawCase> {};

// A draw whose every colour is zero changes nothing under the usual blend functions and is not sent; under
// one that writes the source as it is, it clears what it covers.
TEST_P(RendererClearDraws, CostNothingWhereTheyChangeNothing) {
    const ClearDrawCase& c = GetParam();
    Framebuffer* target = beginTarget();
    quad(nullptr, {}, 0, 0, 32, 32, {255, 0, 0, 255});
    renderer().flush();
    renderer().resetDrawCallCount();
    RenderState state;
    state.blend = c.blend;
    quad(solidTexture({255, 255, 255, 255}), state, 0, 0, 32, 32, {0, 0, 0, 0});
    quad(nullptr, state, 0, 0, 32, 32, {0, 0, 0, 0});
    target->end(renderer());
    EXPECT_EQ(renderer().getDrawCallCount(), c.drawCalls);
    EXPECT_EQ(pixelUp(target->readImage(), 16, 16), c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, RendererClearDraws,
    ::testing::Values(ClearDrawCase{"premultiplied", BlendFunc::alphaPremultiplied(), {255, 0, 0, 255}, 0},
                      ClearDrawCase{
                          "straight_alpha", {BlendFunc::SrcAlpha, BlendFunc::OneMinusSrcAlpha}, {255, 0, 0, 255}, 0},
                      ClearDrawCase{"additive", {BlendFunc::One, BlendFunc::One}, {255, 0, 0, 255}, 0},
                      ClearDrawCase{"source_as_it_is", {BlendFunc::One, BlendFunc::Zero}, {0, 0, 0, 0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, TargetsNestAndRestore) {
    Framebuffer* outer = beginTarget();
    Framebuffer* inner = Framebuffer::create(8, 8);
    ASSERT_NE(inner, nullptr);
    inner->begin(renderer());
    renderer().clear({0, 0, 1, 1});
    inner->end(renderer());
    quad(solidTexture({0, 255, 0, 255}), {}, 0, 0, 2, 2);
    outer->end(renderer());
    EXPECT_EQ(pixelUp(outer->readImage(), 1, 1), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelUp(inner->readImage(), 1, 1), (Color4B{0, 0, 255, 255}));
}

} // namespace
} // namespace engine::test
