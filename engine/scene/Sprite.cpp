/*
 * Shows one sprite frame as a textured quad. Textures, rectangles and names are first turned into
 * a frame, which setSpriteFrame stores, takes the content size from and hands to updateQuad. That
 * caches the corners in node space with their texture coordinates, so draw only transforms and
 * tints them and picks the render state. Whatever changes the frame or a flip has to run
 * updateQuad again, or the cached quad goes stale.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderState.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/VertexColor.h"

#include <algorithm>

namespace engine {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    return createWithTexture(TextureCache::instance().loadTrimmed(file));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        return nullptr;
    }
    // Only the part that can show is drawn, so a big, mostly transparent picture (a layer of the customer's
    // canvas) costs the rasteriser nothing where it is empty. The sprite keeps the picture's whole size.
    const Size size = texture->getPictureSize();
    const Rect& opaque = texture->getOpaqueRect();
    // Nothing to cut away: a plain frame over the whole picture does.
    if (opaque.size.width >= size.width && opaque.size.height >= size.height) {
        return createWithTexture(texture, Rect(Vec2{}, size));
    }
    // The opaque rectangle is in picture pixels, but the texture may hold only the stored part, so
    // its origin is subtracted: opaque from x 50 with storage from x 40 starts at texture x 10.
    const Rect stored = texture->getStoredRect();
    const Rect inTexture(opaque.minX() - stored.minX(), opaque.minY() - stored.minY(), opaque.size.width,
                         opaque.size.height);
    // Distance from the picture's centre to the opaque part's centre, with y turned from down to
    // up. In a 100 × 100 picture an opaque centre at (70, 20) gives (20, 30): right and up.
    const Vec2 offset{opaque.midX() - size.width * 0.5f, size.height * 0.5f - opaque.midY()};
    return createWithSpriteFrame(SpriteFrame::create(texture, inTexture, false, offset, size));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithSpriteFrame(SpriteFrame::create(texture, rect));
}

// A null frame gives a null sprite, so the other creators can pass on a frame lookup's result
// unchecked.
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return nullptr;
    }
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::instance().getFrame(name));
}

Sprite::Sprite() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
}

Sprite::~Sprite() = default;

void Sprite::setTexture(Texture2D* texture) {
    if (texture) {
        setSpriteFrame(SpriteFrame::create(texture, Rect(Vec2{}, texture->getPictureSize())));
    } else {
        // Only the frame goes. The content size and the cached corners stay, and draw() does
        // nothing until a new frame is set.
        m_frame.reset();
    }
}

Texture2D* Sprite::getTexture() const {
    return m_frame ? m_frame->getTexture() : nullptr;
}

// Measured from the picture, not from the rectangle shown before, so repeated calls do not nest.
// Without a frame there is no texture to cut from and the call does nothing.
void Sprite::setTextureRect(const Rect& rect) {
    if (m_frame) {
        setSpriteFrame(SpriteFrame::create(m_frame->getTexture(), rect));
    }
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    // Stored before updateQuad(), which reads the frame from the member. The flips are kept and
    // apply to the new frame.
    m_frame = frame;
    setContentSize(frame->getOriginalSize());
    updateQuad();
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::instance().getFrame(name));
}

void Sprite::setFlippedX(bool flipped) {
    m_flippedX = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    m_flippedY = flipped;
    updateQuad();
}

void Sprite::setShaderState(ShaderState* state) {
    m_shaderState = state;
}

void Sprite::updateQuad() {
    if (!m_frame) {
        return;
    }
    const Size box = m_frame->getOriginalSize();
    const Rect quad = m_frame->getTrimmedRectInBox();
    m_corners[0] = {quad.minX(), quad.minY()};
    m_corners[1] = {quad.maxX(), quad.minY()};
    m_corners[2] = {quad.maxX(), quad.maxY()};
    m_corners[3] = {quad.minX(), quad.maxY()};
    for (Vec2& corner : m_corners) {
        // Mirrors about the whole box, not the trimmed part, so transparent margins change sides
        // too: in a box 100 wide, a part from 10 to 30 moves to 90 to 70. Each corner keeps its
        // texture coordinates, which mirrors the picture itself.
        corner.x = m_flippedX ? box.width - corner.x : corner.x;
        corner.y = m_flippedY ? box.height - corner.y : corner.y;
    }

    // Texture pixels of each corner; a rotated frame is stored turned 90° clockwise.
    const Rect& r = m_frame->getRect();
    float px[4];
    float py[4];
    if (m_frame->isRotated()) {
        // The rectangle keeps the upright size, so width and height swap in the sheet: a 20 × 50
        // frame covers 50 across and 20 down. The upright bottom-left corner is found at the
        // stored top-left.
        const float left = r.minX(), right = r.minX() + r.size.height, top = r.minY(), bottom = r.minY() + r.size.width;
        const float x[4] = {left, left, right, right};
        const float y[4] = {top, bottom, bottom, top};
        std::copy(x, x + 4, px);
        std::copy(y, y + 4, py);
    } else {
        const float left = r.minX(), right = r.maxX(), top = r.minY(), bottom = r.maxY();
        const float x[4] = {left, right, right, left};
        // Texture rows run downwards while node space has y up, so the bottom corners take the
        // larger y.
        const float y[4] = {bottom, bottom, top, top};
        std::copy(x, x + 4, px);
        std::copy(y, y + 4, py);
    }
    const Size texture = m_frame->getTexture()->getContentSize();
    for (int i = 0; i < 4; ++i) {
        m_u[i] = px[i] / texture.width;
        m_v[i] = py[i] / texture.height;
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_frame) {
        return;
    }
    const Color4B color = vertexColor(*this);
    TexturedVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = {nodeToWorld.apply(m_corners[i]), color, m_u[i], m_v[i]};
    }
    RenderState state;
    state.blend = m_blend;
    // Program and uniforms are replaced as a pair; without a shader state both keep the
    // RenderState defaults.
    if (m_shaderState) {
        state.program = m_shaderState->getProgram();
        state.uniforms = m_shaderState.get();
    }
    renderer.drawQuad(m_frame->getTexture(), state, quad);
}

} // namespace engine
