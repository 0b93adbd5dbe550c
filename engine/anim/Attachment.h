#pragma once

#include "engine/anim/TextureRegion.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

// What a slot shows: a textured rectangle or a hit-test polygon (never drawn). Coordinates are in the
// slot's bone space, already multiplied by the load scale.
struct Attachment {
    enum class Type { Region, BoundingBox };

    Type type = Type::Region;
    std::string name;

    // Region: the picture and the corners of its drawn quad (bottom-left, bottom-right, top-right, top-left).
    TextureRegion region;
    std::array<Vec2, 4> corners{};
    Color4F color;

    // Bounding box: the polygon's vertices in order.
    std::vector<Vec2> vertices;
};

} // namespace engine
