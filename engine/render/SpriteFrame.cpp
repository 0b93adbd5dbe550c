/*
 * Describes a picture's place in a texture and its place in the untrimmed box. The short create
 * converts a rectangle of a trimmed texture's picture into stored pixels plus an offset, and
 * getTrimmedRectInBox turns size and offset back into a position.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    if (!texture || !texture->isTrimmed()) {
        return create(texture, rect, false, Vec2{}, rect.size);
    }
    const Rect stored = texture->getStoredRect();
    const float left = std::max(rect.minX(), stored.minX());
    const float top = std::max(rect.minY(), stored.minY());
    // Clamping to left and top gives an empty part, not a negative size, when rect misses the
    // stored pixels.
    const float right = std::max(left, std::min(rect.maxX(), stored.maxX()));
    const float bottom = std::max(top, std::min(rect.maxY(), stored.maxY()));
    const Rect part(left, top, right - left, bottom - top);
    // Y is subtracted the other way round because the offset points up. With stored (20,10,50,60)
    // and rect (0,0,40,40), the part is (20,10,20,30) and the offset (10,-5); getTrimmedRectInBox
    // then gives x 20, y 0.
    const Vec2 offset{part.midX() - rect.midX(), rect.midY() - part.midY()};
    return create(texture, Rect(left - stored.minX(), top - stored.minY(), part.size.width, part.size.height), false,
                  offset, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    if (!texture) {
        return nullptr;
    }
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize)
    : m_texture(texture), m_rect(rect), m_rotated(rotated), m_offset(offset), m_originalSize(originalSize) {}

Rect SpriteFrame::getTrimmedRectInBox() const {
    const Size trimmed = m_rect.size;
    return {(m_originalSize.width - trimmed.width) * 0.5f + m_offset.x,
            (m_originalSize.height - trimmed.height) * 0.5f + m_offset.y, trimmed.width, trimmed.height};
}

} // namespace engine
