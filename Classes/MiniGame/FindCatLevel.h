#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <utility>

// One row of find the cat's level table, and the rules that follow from it: where the boxes stand and which
// two change places next.
struct FindCatLevel {
    static constexpr int MAX_BOXES = 4;
    static constexpr int LEVEL_COUNT = 30;

    int level;
    int boxes;
    int swaps;
    float swapTime; // seconds per swap
    int stars;      // paid for a right pick

    // Round n plays row min(n, 30); rounds below 1 play row 1.
    [[nodiscard]] static const FindCatLevel& forRound(int round);
    // The box slots of a round with `boxes` boxes (2-4) in a window of that size; unused slots are zero.
    [[nodiscard]] static std::array<engine::Vec2, MAX_BOXES> slots(int boxes, engine::Size window);
    // The box layer's scale for that many boxes.
    [[nodiscard]] static float layerScale(int boxes);
    // The drawing order of a slot: the lower row (slots 0, 1) in front of the upper.
    [[nodiscard]] static int slotZOrder(int slot) { return slot < 2 ? 2 : 1; }
    // The two slots of the next swap, always different: the first swap of a round moves the cat's box.
    [[nodiscard]] static std::pair<int, int> drawSwap(int swapsDone, int catSlot, int boxes);
};
