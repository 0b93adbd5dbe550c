#pragma once

#include "engine/core/Geometry.h"

#include <string>

namespace engine {
class RenderTexture;
} // namespace engine

// How much of a reference picture a board's mask covers: of the reference's pixels with non-zero alpha
// (within the view size, in pixels from the top-left), the share under any paint at all. Painting is done at
// a share of 0.9. A reference is decoded once; where it is visible is kept for the rest of the run.
class GraphicsBoardCoverage {
public:
    static constexpr double PassRate = 0.9;

    // Logs "render = %d" (the mask's address) and "rate = %f". A reference without a visible pixel gives
    // 0 / 0, not a number, which never passes; a missing mask is logged and gives 0.
    [[nodiscard]] static float measure(const std::string& referenceFile, engine::Size viewSize,
                                       engine::RenderTexture* mask);
    [[nodiscard]] static bool isCovered(const std::string& referenceFile, engine::Size viewSize,
                                        engine::RenderTexture* mask);
};
