/*
 * Fills the content box with a single untextured quad, built anew on each draw so that it follows
 * the current size, colour and opacity.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/scene/LocalQuad.h"
#include "engine/scene/VertexColor.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B color) {
    auto* layer = new ColorLayer(color);
    layer->autorelease();
    return layer;
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    ColorLayer* layer = create(color);
    // Replaces the design size that the Layer constructor has set.
    layer->setContentSize({width, height});
    return layer;
}

ColorLayer::ColorLayer(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    RenderState state;
    state.blend = m_blend;
    LocalQuad::make(nullptr, Rect(Vec2{}, getContentSize())).draw(renderer, nodeToWorld, vertexColor(*this), state);
}

} // namespace engine
