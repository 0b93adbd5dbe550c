#pragma once

#include "engine/core/Geometry.h"

#include <array>

namespace engine {

class Texture2D;

// A picture packed into a texture: an atlas region or a sprite frame, with its trimming. Sizes and offsets
// are in pixels; `offset` is where the packed part sits in the original picture, from its left and bottom
// edges. The texture is owned by whoever loaded the page or sheet (see SkeletonData::textures).
struct TextureRegion {
    Texture2D* texture = nullptr;
    // Texture coordinates of the packed picture's bottom-left, bottom-right, top-right and top-left corners
    // in its own (unrotated) orientation; v = 0 is the texture's top row.
    std::array<Vec2, 4> uvs{};
    Size packedSize;
    Size originalSize;
    Vec2 offset;
};

} // namespace engine
