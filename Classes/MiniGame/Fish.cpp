#include "MiniGame/Fish.h"

#include "Sup/Tools.h"

#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const std::array<_FishData, FISH_COUNT> kFish = {{
    {FISH_0, "fishing_ani_fiah_01.png", 12.0f, FISH_KIND_POINTS, 2, {0.1f, 0.3f}, 90.0f, 1.0f},
    {FISH_1, "fishing_ani_fiah_02.png", 15.0f, FISH_KIND_POINTS, 1, {0.1f, 0.3f}, 90.0f, 1.0f},
    {FISH_2, "fishing_ani_fiah_03.png", 9.0f, FISH_KIND_POINTS, 2, {0.4f, 0.9f}, 0.0f, 1.0f},
    {FISH_3, "fishing_ani_fiah_04.png", 12.0f, FISH_KIND_SUB_TIME, 5, {0.1f, 0.2f}, 90.0f, 1.0f},
    {FISH_4, "fishing_ani_fiah_05.png", 7.5f, FISH_KIND_SUB_TIME, 10, {0.1f, 0.2f}, 90.0f, 1.0f},
    {FISH_5, "fishing_ani_fiah_06.png", 10.5f, FISH_KIND_ADD_TIME, 5, {0.1f, 0.2f}, 90.0f, 1.0f},
    {FISH_6, "fishing_ani_fiah_07.png", 7.5f, FISH_KIND_ADD_TIME, 10, {0.1f, 0.2f}, 90.0f, 1.0f},
    {FISH_7, "fishing_ani_fiah_08.png", 6.0f, FISH_KIND_POINTS, 3, {0.4f, 0.9f}, 0.0f, 1.0f},
    {FISH_8, "fishing_ani_fiah_09.png", 4.5f, FISH_KIND_POINTS, 7, {0.1f, 0.4f}, 90.0f, 2.0f},
}};

// The last roll of each kind's share of 0-99, in table order.
constexpr std::array<int, FISH_COUNT> kRollEnds = {9, 29, 39, 49, 54, 69, 79, 94, 99};

// Redraws of a height that falls too near the last fish; past them the crowded sea takes the last draw.
constexpr int kMaxSpawnRedraws = 16;

} // namespace

Fish* Fish::create(const std::string& frame, FISH_ID id) {
    engine::SpriteFrame* spriteFrame = engine::SpriteFrameCache::instance().getFrame(frame);
    if (!spriteFrame) {
        return nullptr; // the cache logged the name
    }
    auto* fish = engine::createAutoreleased<Fish>();
    fish->setSpriteFrame(spriteFrame);
    fish->m_id = id;
    return fish;
}

const _FishData& Fish::getData(FISH_ID id) {
    return kFish[static_cast<size_t>(std::clamp(static_cast<int>(id), 0, FISH_COUNT - 1))];
}

FISH_ID Fish::idForRoll(int roll) {
    for (int id = 0; id < FISH_COUNT; ++id) {
        if (roll <= kRollEnds[static_cast<size_t>(id)]) {
            return static_cast<FISH_ID>(id);
        }
    }
    return FISH_8;
}

int Fish::waveSize(int waves) {
    if (waves >= 1 && waves % 3 == 0) {
        return 2 + Tools::random(0, 2);
    }
    return 1;
}

float Fish::spawnHeight(float h, float lastHeight, float lastHalfHeight) {
    // A fish taller than the sea would leave no range to draw from: the range is kept at least one point.
    const int range = std::max(1, static_cast<int>(680.0f - h - 50.0f - 100.0f));
    float y = 0.0f;
    for (int draw = 0; draw <= kMaxSpawnRedraws; ++draw) {
        y = static_cast<float>(Tools::random(0, range)) + h / 2.0f + 100.0f;
        if (std::fabs(y - lastHeight) >= lastHalfHeight + h / 2.0f) {
            break;
        }
    }
    return y;
}
