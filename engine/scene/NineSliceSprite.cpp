/*
 * Turns one picture into at most nine textured quads in node space and draws them in one colour.
 * The constructor and both setters store their input first and then call layout(), which rebuilds
 * the quad list from the frame, the insets and the content size. draw() works from that list
 * alone, so whatever changes one of those three inputs has to be followed by a new layout.
 */
#include "engine/scene/NineSliceSprite.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/VertexColor.h"

#include <algorithm>

namespace engine {

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::instance().load(file);
    return texture
               ? createWithSpriteFrame(SpriteFrame::create(texture, Rect(Vec2{}, texture->getContentSize())), capInsets)
               : nullptr;
}

// A null frame is turned away here because the constructor, the layout and getOriginalSize() use
// m_frame unchecked.
NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        return nullptr;
    }
    auto* sprite = new NineSliceSprite(frame, capInsets);
    sprite->autorelease();
    return sprite;
}

// The base setContentSize is named outright so that layout() runs once, after the insets and the
// size are both in place.
NineSliceSprite::NineSliceSprite(SpriteFrame* frame, const Rect& capInsets) : m_frame(frame) {
    setAnchorPoint({0.5f, 0.5f});
    m_capInsets = capInsets;
    Node::setContentSize(getOriginalSize());
    layout();
}

NineSliceSprite::~NineSliceSprite() = default;

Size NineSliceSprite::getOriginalSize() const {
    return m_frame->getRect().size;
}

void NineSliceSprite::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
    layout();
}

void NineSliceSprite::setContentSize(Size size) {
    Node::setContentSize(size);
    layout();
}

// For a rotated frame at (100, 50) with a 40x20 picture, the point (0, 0) maps to pixel (120, 50)
// and (0, 20) to (100, 50).
Vec2 NineSliceSprite::textureCoordinate(float x, float y) const {
    const Rect& r = m_frame->getRect();
    const Size texture = m_frame->getTexture()->getContentSize();
    // A rotated frame is stored turned 90° clockwise: the picture's left column is the stored top row.
    const Vec2 pixel =
        m_frame->isRotated() ? Vec2{r.minX() + r.size.height - y, r.minY() + x} : Vec2{r.minX() + x, r.minY() + y};
    return {pixel.x / texture.width, pixel.y / texture.height};
}

void NineSliceSprite::layout() {
    m_quads.clear();
    const Size picture = getOriginalSize();
    const Size box = getContentSize();
    // With the whole picture as centre all four borders are zero, so the middle piece is the one
    // that remains.
    const bool stretchAll = m_capInsets.size.width <= 0.0f || m_capInsets.size.height <= 0.0f;
    const Rect centre = stretchAll ? Rect(Vec2{}, picture) : m_capInsets;
    // Cut lines in the picture (x right, y down from its top) and in the node (x right, y up).
    const float left = centre.minX(), right = picture.width - centre.maxX();
    const float top = centre.minY(), bottom = picture.height - centre.maxY();
    // Borders of 20 and 20 in a box 30 wide give 30 / 40 = 0.75, so each is drawn 15 wide and the
    // centre gets no width.
    const float shrinkX = left + right > box.width ? box.width / (left + right) : 1.0f;
    const float shrinkY = top + bottom > box.height ? box.height / (top + bottom) : 1.0f;
    const float pictureX[4] = {0, left, centre.maxX(), picture.width};
    const float pictureY[4] = {0, top, centre.maxY(), picture.height};
    const float nodeX[4] = {0, left * shrinkX, box.width - right * shrinkX, box.width};
    // Runs downwards to match the picture's rows: height 100, top 10 and bottom 20 give 100, 90,
    // 20, 0.
    const float nodeY[4] = {box.height, box.height - top * shrinkY, bottom * shrinkY, 0};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A zero inset makes two neighbouring cuts equal; such a piece has no pixels to show.
            if (pictureX[column] == pictureX[column + 1] || pictureY[row] == pictureY[row + 1]) {
                continue;
            }
            LocalQuad quad = LocalQuad::make(
                m_frame->getTexture(),
                Rect(nodeX[column], nodeY[row + 1], nodeX[column + 1] - nodeX[column], nodeY[row] - nodeY[row + 1]));
            // Corners bottom-left, bottom-right, top-right, top-left against the picture's y-down cuts.
            const float xs[4] = {pictureX[column], pictureX[column + 1], pictureX[column + 1], pictureX[column]};
            const float ys[4] = {pictureY[row + 1], pictureY[row + 1], pictureY[row], pictureY[row]};
            // Replaces the default coordinates from make(), since a rotated frame needs u and v
            // worked out corner by corner.
            for (int i = 0; i < 4; ++i) {
                const Vec2 uv = textureCoordinate(xs[i], ys[i]);
                quad.corners[i].u = uv.x;
                quad.corners[i].v = uv.y;
            }
            m_quads.push_back(quad);
        }
    }
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color4B color = vertexColor(*this);
    for (const LocalQuad& quad : m_quads) {
        quad.draw(renderer, nodeToWorld, color);
    }
}

} // namespace engine
