#include "engine/anim/Skeleton.h"

#include "Fixtures.h"
#include "support/Matchers.h"

#include <gtest/gtest.h>

using engine::AffineTransform;
using engine::Skeleton;

namespace {

struct PoseCase {
    const char* animation; // empty: the setup pose
    float time;
    const char* bone;
    AffineTransform world; // x' = a*x + c*y + tx, y' = b*x + d*y + ty
};

// Root at x 10; "arm" 100 up turned 90 degrees; "hand" 80 along the arm, turned back by 90, twice as long.
// With the arm at angle t the hand's axes are (2 sin t, -2 cos t) and (cos t, sin t).
TEST(Skeleton, BoneWorldTransformsMatchHandComputedPoses) {
    const float c112 = -0.3826834f, s112 = 0.9238795f; // 112.5 degrees
    const float c135 = -0.7071068f, s135 = 0.7071068f;
    const PoseCase cases[] = {
        {"", 0.0f, "root", {1, 0, 0, 1, 10, 0}},
        {"", 0.0f, "arm", {0, 1, -1, 0, 10, 100}},
        {"", 0.0f, "hand", {2, 0, 0, 1, 10, 180}},
        // Bezier ease: half of the time to the 45 degree key gives half of the angle.
        {"wave", 0.25f, "arm", {c112, s112, -s112, c112, 10, 100}},
        {"wave", 0.25f, "hand", {2 * s112, -2 * c112, c112, s112, 10 + 80 * c112, 100 + 80 * s112}},
        // Stepped: the 45 degree key holds until the next key.
        {"wave", 0.75f, "arm", {c135, s135, -s135, c135, 10, 100}},
        {"wave", 0.75f, "hand", {2 * s135, -2 * c135, c135, s135, 10 + 80 * c135, 100 + 80 * s135}},
        {"wave", 1.0f, "hand", {2, 0, 0, 1, 10, 180}},
        // Linear translate of the root and scale of the hand, half way.
        {"move", 0.5f, "root", {1, 0, 0, 1, 60, 25}},
        {"move", 0.5f, "arm", {0, 1, -1, 0, 60, 125}},
        {"move", 0.5f, "hand", {3, 0, 0, 0.75f, 60, 205}},
        // 170 to -170 degrees goes the short way through 180.
        {"spin", 0.5f, "arm", {0, -1, 1, 0, 10, 100}},
        {"spin", 0.5f, "hand", {-2, 0, 0, -1, 10, 20}},
        // Shear turns the y axis only.
        {"shear", 1.0f, "arm", {0, 1, 0, -1, 10, 100}},
    };
    auto data = anim_test::loadFixture("skeleton.json");
    ASSERT_NE(data, nullptr);
    for (const PoseCase& c : cases) {
        Skeleton skeleton(data);
        if (*c.animation) {
            const engine::SkeletonAnimation* animation = data->findAnimation(c.animation);
            ASSERT_NE(animation, nullptr) << c.animation;
            animation->apply(skeleton, c.time);
        }
        skeleton.updateWorldTransform();
        const engine::Bone* bone = skeleton.findBone(c.bone);
        ASSERT_NE(bone, nullptr) << c.bone;
        EXPECT_THAT(bone->world, support::IsNear(c.world, 1e-3f))
            << c.animation << " at " << c.time << ", bone " << c.bone;
    }
}

TEST(Skeleton, SkeletonPositionPlacesTheRoot) {
    Skeleton skeleton(anim_test::loadFixture("skeleton.json"));
    skeleton.setPosition({5, -5});
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.findBone("hand")->getWorldPosition().x, 15.0f, 1e-4f);
    EXPECT_NEAR(skeleton.findBone("hand")->getWorldPosition().y, 175.0f, 1e-4f);
    EXPECT_NEAR(skeleton.findBone("arm")->getWorldRotation(), 90.0f, 1e-4f);
}

struct SlotCase {
    float time;
    const char* glowAttachment; // empty: hidden
    float glowRed;
    std::vector<int> drawOrder;
};

TEST(Skeleton, SlotTimelinesSetAttachmentColourAndDrawOrder) {
    const SlotCase cases[] = {
        {0.0f, "glow", 1.0f, {0, 1, 2}}, {0.25f, "glow", 0.75f, {0, 1, 2}}, {0.5f, "", 0.5f, {1, 2, 0}},
        {0.99f, "", 0.01f, {1, 2, 0}},   {1.0f, "glow2", 0.0f, {0, 1, 2}},
    };
    auto data = anim_test::loadFixture("skeleton.json");
    const engine::SkeletonAnimation* blink = data->findAnimation("blink");
    ASSERT_NE(blink, nullptr);
    for (const SlotCase& c : cases) {
        Skeleton skeleton(data);
        blink->apply(skeleton, c.time);
        const engine::Slot* glow = skeleton.findSlot("glow");
        std::string shown = glow->attachment ? glow->attachment->name : "";
        EXPECT_EQ(shown, c.glowAttachment) << "at " << c.time;
        EXPECT_NEAR(glow->color.r, c.glowRed, 1e-4f) << "at " << c.time;
        EXPECT_EQ(skeleton.getDrawOrder(), c.drawOrder) << "at " << c.time;
    }
}

TEST(Skeleton, AttachmentSwapShowsAnotherAttachmentOfTheSlot) {
    Skeleton skeleton(anim_test::loadFixture("skeleton.json"));
    EXPECT_TRUE(skeleton.setAttachment("glow", "glow2"));
    EXPECT_EQ(skeleton.findSlot("glow")->attachment->name, "glow2");
    EXPECT_FALSE(skeleton.setAttachment("glow", "missing"));
    EXPECT_FALSE(skeleton.setAttachment("missing", "glow"));
    EXPECT_EQ(skeleton.findSlot("glow")->attachment->name, "glow2");
    EXPECT_TRUE(skeleton.setAttachment("glow", ""));
    EXPECT_EQ(skeleton.findSlot("glow")->attachment, nullptr);
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(skeleton.findSlot("glow")->attachment->name, "glow");
}

TEST(Skeleton, RegionBoundsCoverTheVisibleQuads) {
    Skeleton skeleton(anim_test::loadFixture("skeleton.json"));
    skeleton.setAttachment("glow", "");
    engine::Rect bounds = skeleton.getRegionBounds();
    // The trimmed body picture: (-50, 4) to (50, 154) in root space, root at x 10.
    EXPECT_NEAR(bounds.minX(), -40.0f, 1e-4f);
    EXPECT_NEAR(bounds.minY(), 4.0f, 1e-4f);
    EXPECT_NEAR(bounds.maxX(), 60.0f, 1e-4f);
    EXPECT_NEAR(bounds.maxY(), 154.0f, 1e-4f);
}

} // namespace
