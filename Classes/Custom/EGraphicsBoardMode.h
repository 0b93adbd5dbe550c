#pragma once

#include <cstdint>

// Which shader a painting board draws its picture with; the value comes from the target table's
// "GraphicsBoardMode". GBM_OVERLAY has no shader of its own: its layers all use GBM_STENCIL.
enum EGraphicsBoardMode : int32_t {
    GBM_NONE = -1,
    GBM_COLOR = 0,
    GBM_COLOR_WITH_PALETTE = 1,
    GBM_COLOR_WITH_STENCIL = 2,
    GBM_STENCIL = 3,
    GBM_ERASER_WITH_PALETTE = 4,
    GBM_OVERLAY = 5,
};
