/*
 * Draws sprites through a custom two-texture fragment shader and reads pixels back to check that
 * values set on a ShaderState reach the draw. Each test builds a program from the two sources
 * below, puts a mask and a strength on a state, and hands that state to a sprite. The result is
 * judged by pixels, so program, state, sprite and drawing are tested together.
 */
#include "engine/render/ShaderState.h"

#include "GlTestFixture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace engine::test {
namespace {

// The tests set neither u_mvp nor u_texture themselves; they supply just u_texture1 and u_strength
// through the state.
constexpr const char* VertexSource = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// The picture, kept where the mask in the second texture is opaque and scaled by u_strength.
constexpr const char* MaskedFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_texture1;
uniform float u_strength;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color * texture2D(u_texture1, v_texCoord).a * u_strength;
}
)";

// The callback sees x alone, so all rows are alike and the vertical order of the rows cannot
// affect a test. It is a plain function pointer, so a lambda passed here must not capture.
Texture2D* texture(int width, int height, Color4B (*pixel)(int x)) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = pixel(x);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return Texture2D::create(pixels.data(), width, height, true);
}

class ShaderStateTest : public GlTest {};

TEST_F(ShaderStateTest, SpriteProgramReadsTheSecondTextureAsUTexture1) {
    ShaderProgram* program = ShaderProgram::createFromSources(VertexSource, MaskedFragment, "masked");
    ASSERT_NE(program, nullptr);
    // GL gives -1 for a name that is not an active uniform, so this confirms the mask sampler
    // survived linking before the state refers to it.
    ASSERT_GE(program->getUniformLocation("u_texture1"), 0);
    ShaderState* state = ShaderState::create(program);
    // Mask: left half opaque, right half empty.
    state->setTexture("u_texture1", texture(8, 8, [](int x) {
                          return x < 4 ? Color4B{0, 0, 0, 255} : Color4B{0, 0, 0, 0};
                      }));
    state->setFloat("u_strength", 1.0f);

    Sprite* masked = Sprite::createWithTexture(texture(8, 8, [](int) { return Color4B{0, 255, 0, 255}; }));
    masked->setShaderState(state);
    masked->setAnchorPoint({0, 0});
    masked->setPosition({10, 10});
    // The 8 pixel picture covers x 10 to 42, with the mask's edge at 10 + 4 · 4 = 26. Pixel 12
    // therefore falls in the opaque half and pixel 38 in the empty one.
    masked->setScale(4);
    const Image image = drawn(*masked);
    EXPECT_EQ(pixelUp(image, 12, 20), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelUp(image, 38, 20), (Color4B{0, 0, 0, 0}));
}

// Both sprites share program, mask and picture and differ only in their state. If the strength
// were kept on the program, the 0 written last would blank the first sprite too.
TEST_F(ShaderStateTest, UniformValuesBelongToTheirState) {
    ShaderProgram* program = ShaderProgram::createFromSources(VertexSource, MaskedFragment, "masked");
    ASSERT_NE(program, nullptr);
    Texture2D* mask = texture(1, 1, [](int) { return Color4B{0, 0, 0, 255}; });
    Texture2D* white = texture(4, 4, [](int) { return Color4B{255, 255, 255, 255}; });
    Node* root = Node::create();
    const float strengths[2] = {1.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
        ShaderState* state = ShaderState::create(program);
        state->setTexture("u_texture1", mask);
        state->setFloat("u_strength", strengths[i]);
        Sprite* sprite = Sprite::createWithTexture(white);
        sprite->setShaderState(state);
        sprite->setPosition({10.0f + 10.0f * static_cast<float>(i), 10});
        root->addChild(sprite);
    }
    const Image image = drawn(*root);
    EXPECT_EQ(pixelUp(image, 10, 10), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(pixelUp(image, 20, 10), (Color4B{0, 0, 0, 0}));
}

} // namespace
} // namespace engine::test
