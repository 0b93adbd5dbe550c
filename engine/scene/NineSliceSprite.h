#pragma once

#include "engine/core/Color.h"
#include "engine/scene/LocalQuad.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

// A picture cut into nine pieces by its cap insets, so that it stretches to any content size with its
// corners kept at their own size: the edges stretch along their length, the centre both ways. The insets
// are the centre rectangle in the picture's pixels (origin at its top-left, y down); an empty rectangle
// stretches the whole picture. A content size smaller than two corners shrinks the corners to fit. A frame
// of a sheet counts as the packed picture (rotation is undone; trimmed borders are not restored). Drawn
// with the node's displayed colour and opacity. create() returns an autoreleased node, or null when the
// picture cannot be had (logged).
class NineSliceSprite : public Node {
public:
    [[nodiscard]] static NineSliceSprite* create(const std::string& file, const Rect& capInsets);
    [[nodiscard]] static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setCapInsets(const Rect& capInsets);
    [[nodiscard]] const Rect& getCapInsets() const { return m_capInsets; }
    // The picture's own size.
    [[nodiscard]] Size getOriginalSize() const;

    void setContentSize(Size size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    NineSliceSprite(SpriteFrame* frame, const Rect& capInsets);
    ~NineSliceSprite() override;

private:
    void layout();
    // Texture coordinates of a point of the picture (pixels from its top-left, y down).
    [[nodiscard]] Vec2 textureCoordinate(float x, float y) const;

    RefPtr<SpriteFrame> m_frame;
    Rect m_capInsets;
    std::vector<LocalQuad> m_quads;
};

} // namespace engine
