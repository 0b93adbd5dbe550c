#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture2D;

// A quad in a node's own space with its texture coordinates, drawn through the node's transform in one
// colour. The texture is not retained: the node that holds the quad keeps it alive.
struct LocalQuad {
    const Texture2D* texture = nullptr; // null: plain colour
    TexturedVertex corners[4];          // bottom-left, bottom-right, top-right, top-left

    // `box` in node space; (u0, v0) is the texture coordinate of its top-left corner, (u1, v1) of its
    // bottom-right one.
    [[nodiscard]] static LocalQuad make(const Texture2D* texture, const Rect& box, float u0 = 0.0f, float v0 = 0.0f,
                                        float u1 = 1.0f, float v1 = 1.0f) {
        LocalQuad quad;
        quad.texture = texture;
        quad.corners[0] = {{box.minX(), box.minY()}, {}, u0, v1};
        quad.corners[1] = {{box.maxX(), box.minY()}, {}, u1, v1};
        quad.corners[2] = {{box.maxX(), box.maxY()}, {}, u1, v0};
        quad.corners[3] = {{box.minX(), box.maxY()}, {}, u0, v0};
        return quad;
    }

    // `color` premultiplied.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B color,
              const RenderState& state = {}) const {
        TexturedVertex world[4];
        for (int i = 0; i < 4; ++i) {
            world[i] = corners[i];
            world[i].position = nodeToWorld.apply(corners[i].position);
            world[i].color = color;
        }
        renderer.drawQuad(texture, state, world);
    }
};

} // namespace engine
