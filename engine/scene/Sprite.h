#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class ShaderState;
class SpriteFrame;
class Texture2D;
struct TexturedVertex;

// A node that shows a picture: a whole texture, a rectangle of one, or a sprite frame (trimmed and rotated
// frames of a sheet included). Its content size is the picture's original size. Drawn with its displayed
// colour and opacity (the vertex colour is premultiplied by the opacity), its blend function (default
// ONE, ONE_MINUS_SRC_ALPHA) and, when set, its shader state. create() returns an autoreleased sprite, or
// null when the picture cannot be had (logged).
class Sprite : public Node {
public:
    // A sprite with no picture yet; it draws nothing.
    [[nodiscard]] static Sprite* create();
    // A picture file through the texture cache, stored trimmed when mostly transparent (a sprite drawn with
    // a program that samples other textures at the picture's coordinates wants the whole texture instead).
    [[nodiscard]] static Sprite* create(const std::string& file);
    // The texture's whole picture, of which only the part that can show (Texture2D::getOpaqueRect) is drawn.
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture);
    // `rect` in picture pixels, origin at the picture's top-left, y down (see SpriteFrame::create).
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    [[nodiscard]] static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    [[nodiscard]] static Sprite* createWithSpriteFrameName(const std::string& name);

    // The texture's whole picture; the content size becomes the picture's size.
    void setTexture(Texture2D* texture);
    [[nodiscard]] Texture2D* getTexture() const;
    // A rectangle of the current texture's picture (pixels, top-left origin); the content size becomes its size.
    void setTextureRect(const Rect& rect);
    // The content size becomes the frame's original size. A null frame is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; an unknown name is logged and ignored.
    void setSpriteFrame(const std::string& name);
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return m_frame.get(); }

    // Mirrors the picture inside its box (left-right, top-bottom).
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    [[nodiscard]] bool isFlippedX() const { return m_flippedX; }
    [[nodiscard]] bool isFlippedY() const { return m_flippedY; }

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    [[nodiscard]] BlendFunc getBlendFunc() const { return m_blend; }
    // The program and uniforms to draw with instead of the standard ones; null goes back to those.
    void setShaderState(ShaderState* state);
    [[nodiscard]] ShaderState* getShaderState() const { return m_shaderState.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();
    ~Sprite() override;

private:
    void updateQuad();

    RefPtr<SpriteFrame> m_frame;
    RefPtr<ShaderState> m_shaderState;
    BlendFunc m_blend = BlendFunc::alphaPremultiplied();
    bool m_flippedX = false;
    bool m_flippedY = false;
    // Corners (bottom-left, bottom-right, top-right, top-left) in node space with their texture coordinates.
    Vec2 m_corners[4];
    float m_u[4] = {};
    float m_v[4] = {};
};

} // namespace engine
