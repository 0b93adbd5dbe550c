#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2{}, rect.size);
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
