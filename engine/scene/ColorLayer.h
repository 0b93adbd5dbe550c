#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour: the node's colour and opacity, drawn over its whole content box (the
// design area unless a size is given). create() returns an autoreleased layer.
class ColorLayer : public Layer {
public:
    // `color` gives the node's colour and, through its alpha, its opacity.
    [[nodiscard]] static ColorLayer* create(Color4B color);
    [[nodiscard]] static ColorLayer* create(Color4B color, float width, float height);

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    [[nodiscard]] BlendFunc getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    explicit ColorLayer(Color4B color);

private:
    BlendFunc m_blend = BlendFunc::alphaPremultiplied();
};

} // namespace engine
