/*
 * Holds the level table of the box-swapping game and the layout and swap rules that depend on the
 * number of boxes. A round picks its row through forRound(), and that row's box count is what
 * slots(), layerScale() and drawSwap() expect.
 */
#include "MiniGame/FindCatLevel.h"

#include "Sup/Tools.h"

#include <algorithm>

namespace {

// Row n must stay at index n - 1, because forRound() finds rows by position and never reads the
// level field.
constexpr std::array<FindCatLevel, FindCatLevel::LEVEL_COUNT> kLevels = {{
    {1, 2, 1, 0.75f, 1}, {2, 2, 2, 0.75f, 1}, {3, 2, 3, 0.75f, 1}, {4, 2, 3, 0.75f, 2}, {5, 2, 4, 0.75f, 2},
    {6, 3, 4, 0.5f, 2},  {7, 3, 4, 0.5f, 3},  {8, 3, 5, 0.5f, 3},  {9, 3, 5, 0.5f, 3},  {10, 3, 5, 0.5f, 3},
    {11, 3, 5, 0.5f, 3}, {12, 3, 5, 0.5f, 3}, {13, 3, 5, 0.5f, 3}, {14, 3, 6, 0.5f, 3}, {15, 3, 6, 0.5f, 3},
    {16, 4, 6, 0.3f, 4}, {17, 4, 6, 0.3f, 4}, {18, 4, 6, 0.3f, 4}, {19, 4, 7, 0.3f, 4}, {20, 4, 7, 0.3f, 4},
    {21, 4, 7, 0.3f, 4}, {22, 4, 7, 0.3f, 4}, {23, 4, 7, 0.3f, 4}, {24, 4, 7, 0.3f, 4}, {25, 4, 7, 0.3f, 4},
    {26, 4, 8, 0.3f, 4}, {27, 4, 8, 0.3f, 4}, {28, 4, 8, 0.3f, 4}, {29, 4, 8, 0.3f, 4}, {30, 4, 8, 0.3f, 5},
}};

} // namespace

const FindCatLevel& FindCatLevel::forRound(int round) {
    // Round 0 clamps to 1 and reads index 0; round 45 clamps to 30 and reads index 29.
    return kLevels[static_cast<size_t>(std::clamp(round, 1, LEVEL_COUNT) - 1)];
}

std::array<engine::Vec2, FindCatLevel::MAX_BOXES> FindCatLevel::slots(int boxes, engine::Size window) {
    const float w = window.width;
    const float h = window.height;
    switch (boxes) {
    case 2:
        return {{{0.25f * w, 0.4f * h}, {0.75f * w, 0.4f * h}, {}, {}}};
    case 3:
        return {{{0.25f * w, 0.2f * h}, {0.75f * w, 0.2f * h}, {0.5f * w, 0.6f * h}, {}}};
    default:
        return {{{0.2f * w, 0.2f * h}, {0.8f * w, 0.2f * h}, {0.2f * w, 0.6f * h}, {0.8f * w, 0.6f * h}}};
    }
}

float FindCatLevel::layerScale(int boxes) {
    switch (boxes) {
    case 2:
        return 1.0f;
    case 3:
        return 0.9f;
    default:
        return 0.8f;
    }
}

std::pair<int, int> FindCatLevel::drawSwap(int swapsDone, int catSlot, int boxes) {
    const int a = swapsDone == 0 ? catSlot : Tools::random(0, boxes);
    int b = Tools::random(0, boxes);
    // Redraws until the slots differ, so boxes must be at least 2: a single slot would never end
    // the loop.
    while (b == a) {
        b = Tools::random(0, boxes);
    }
    return {a, b};
}
