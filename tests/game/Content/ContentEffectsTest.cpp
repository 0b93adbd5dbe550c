// The skeletal animations and particle effects the rooms, the completion screens, the results panel and the
// reward overlay play, as built into the assets folder: they load, carry the animations and events the game
// listens for, and the effects added once per event or per choice come to an end by themselves.
#include "engine/anim/SkeletonNode.h"
#include "engine/render/FontFace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutLookups.h"

namespace {

using namespace layout_lookups;

constexpr float kStep = 1.0f / 60.0f;

class ContentEffects : public AssetsTest {};

// The treasure opens once ("animation") and then idles in a loop ("animation2"); every "jinbi" event names a
// bone, where the coins burst out. The opening throws several bursts, and the idle loop keeps them coming.
TEST_F(ContentEffects, TreasureOpensThenIdlesWithCoinEventsAtItsBones) {
    engine::SkeletonNode* treasure =
        engine::SkeletonNode::create("res/jiesuan/jiesuan.json", "res/jiesuan/jiesuan.atlas", 1.3f);
    ASSERT_NE(treasure, nullptr);
    ASSERT_TRUE(treasure->hasAnimation("animation"));
    ASSERT_TRUE(treasure->hasAnimation("animation2"));
    std::vector<std::string> bursts;
    int ends = 0;
    treasure->setEventListener([&](const std::string& name, int, float, const std::string& bone) {
        if (name == "jinbi") {
            bursts.push_back(bone);
        }
    });
    treasure->setEndListener([&](int) { ++ends; });
    treasure->setAnimation(0, "animation", false);
    treasure->addAnimation(0, "animation2", true);
    float opened = -1.0f;
    for (float t = 0.0f; t < 5.0f; t += kStep) {
        treasure->update(kStep);
        if (opened < 0.0f && treasure->getCurrentAnimationName(0) == "animation2") {
            opened = t;
            EXPECT_GE(bursts.size(), 3u) << "the opening throws a burst from each coin";
        }
    }
    EXPECT_GT(opened, 0.5f);
    EXPECT_LT(opened, 2.5f) << "the reward is not kept waiting";
    EXPECT_EQ(ends, 1);
    EXPECT_GE(bursts.size(), 5u) << "the idle loop bursts again";
    for (const std::string& bone : bursts) {
        EXPECT_NE(treasure->findBone(bone), nullptr) << "the event names the bone \"" << bone << "\"";
    }
}

// The drops the dryer shakes off play once, briefly, and end.
TEST_F(ContentEffects, DropsShakenOffTheHairPlayOnceAndEnd) {
    engine::SkeletonNode* drops = engine::SkeletonNode::create("res/spa/shuidi.json", "res/spa/shuidi.atlas", 1.0f);
    ASSERT_NE(drops, nullptr);
    int ends = 0;
    drops->setEndListener([&](int) { ++ends; });
    ASSERT_TRUE(drops->setAnimation(0, "animation", false));
    for (float t = 0.0f; t < 1.5f; t += kStep) {
        drops->update(kStep);
    }
    EXPECT_EQ(ends, 1);
}

TEST_F(ContentEffects, EveryEffectLoadsAndTheOneShotsEnd) {
    expectEffects({
        {"res/effect/effect_facelift_star.plist", true},
        {"res/spa/effect_faceclean_star.plist", true},
        {"res/effect/effect_jiesuo.plist", true},
        {"res/effect/effect_huodedaoju_star2.plist", false},
        {"res/common/effect_welldone_sahua.plist", false},
        {"res/jiesuan/effect_jinbi_jiesuan.plist", true},
        {"res/jiesuan/effect_jinbi_jiesuan_cn.plist", true},
        {"imgs/common/effect_jiesuo.plist", true},
        {"imgs/common/effect_huodedaoju_star2.plist", false},
    });
}

// The reward overlay writes its "+N" in the font file it names.
TEST_F(ContentEffects, RewardOverlayFontLoads) {
    EXPECT_NE(engine::FontFace::load("imgs/common/arial.TTF"), nullptr);
}

} // namespace
