#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"

namespace engine {

class Texture2D;

// A picture inside a texture: the packed rectangle in texture pixels (origin at the texture's top-left,
// y down, size in the picture's own orientation), whether it is stored turned 90° clockwise, and the
// trimming: the picture's original size and the offset of the trimmed centre from the original centre
// (y up). Retains its texture. create() returns it autoreleased.
class SpriteFrame : public RefCounted {
public:
    // An unrotated picture: `rect` of the texture's picture (picture pixels, the texture's own unless it is
    // trimmed, see Texture2D::getStoredRect). Of a trimmed texture the frame keeps the stored part of `rect`,
    // trimmed, with `rect`'s size as its original size.
    [[nodiscard]] static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    [[nodiscard]] static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                             Size originalSize);
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    [[nodiscard]] const Rect& getRect() const { return m_rect; }
    [[nodiscard]] bool isRotated() const { return m_rotated; }
    [[nodiscard]] Vec2 getOffset() const { return m_offset; }
    [[nodiscard]] Size getOriginalSize() const { return m_originalSize; }
    // Where the trimmed picture lies inside the original box, in the sprite's space (y up).
    [[nodiscard]] Rect getTrimmedRectInBox() const;

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated;
    Vec2 m_offset;
    Size m_originalSize;
};

} // namespace engine
