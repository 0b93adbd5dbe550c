#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// The colour a node's vertices get: `color` (straight alpha) tinted by the node's displayed colour and
// opacity, then premultiplied, as the renderer's blend functions expect.
inline Color4B vertexColor(const Node& node, Color4B color = {255, 255, 255, 255}) {
    auto product = [](int a, int b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    const Color3B tint = node.getDisplayedColor();
    const uint8_t alpha = product(color.a, node.getDisplayedOpacity());
    return {product(product(color.r, tint.r), alpha), product(product(color.g, tint.g), alpha),
            product(product(color.b, tint.b), alpha), alpha};
}

} // namespace engine
