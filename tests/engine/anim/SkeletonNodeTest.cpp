/*
 * Drives a SkeletonNode through JSON fixtures and checks what a caller sees: the current animation
 * of a track, listener calls, log lines, bone positions and slot attachments. In all tests but the
 * last, time moves only when the test calls update, in steps of 1/60 s or one larger jump. The
 * last test hands the node to a running scene and lets the stage advance it. Where listener calls
 * are recorded, the whole vector is compared, so an extra call fails as surely as a missing one.
 */
#include "engine/anim/SkeletonNode.h"

#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "Fixtures.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/StageReset.h"

#include <gtest/gtest.h>

using engine::SkeletonNode;
using engine::Vec2;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Uses EXPECT because ASSERT needs a function that returns void. A null node is therefore reported
// here but still returned to the caller.
SkeletonNode* makeNode(const char* fixture) {
    SkeletonNode* node = SkeletonNode::create(anim_test::loadFixture(fixture));
    EXPECT_NE(node, nullptr);
    return node;
}

void advance(SkeletonNode& node, int frames) {
    for (int i = 0; i < frames; ++i) {
        node.update(Frame);
    }
}

// The home screen's start button: appear once, then idle in a loop; the tap plays "start" once and only
// then installs the end listener.
TEST(SkeletonNode, HomeScreenSequenceEndsOnceWithStartCurrent) {
    SkeletonNode* node = makeNode("home.json");
    node->update(0.0f);
    ASSERT_TRUE(node->setAnimation(0, "chuxian", false));
    ASSERT_TRUE(node->addAnimation(0, "xunhuan", true, 0.0f));
    // "chuxian" lasts one second: after 59 frames (0.983 s) it is still current, and the 60th
    // frame hands over to the queued loop.
    advance(*node, 59);
    EXPECT_EQ(node->getCurrentAnimationName(0), "chuxian");
    advance(*node, 1);
    EXPECT_EQ(node->getCurrentAnimationName(0), "xunhuan");
    advance(*node, 100);
    EXPECT_EQ(node->getCurrentAnimationName(0), "xunhuan");

    ASSERT_TRUE(node->setAnimation(0, "start", false));
    std::vector<std::string> ends;
    int endFrame = -1;
    int frame = 0;
    // Replacing "xunhuan" in the setAnimation call above ends it. A listener installed before that
    // call would record "0 xunhuan" as well.
    node->setEndListener([&](int track) {
        ends.push_back(std::to_string(track) + " " + node->getCurrentAnimationName(0));
        endFrame = frame;
    });
    // The listener reads this counter by reference, so it must be declared outside the loop. 48
    // frames of 1/60 s make the 0.8 s of "start"; the remaining 72 would reveal a second end call.
    for (frame = 1; frame <= 120; ++frame) {
        node->update(Frame);
    }
    EXPECT_EQ(ends, std::vector<std::string>{"0 start"});
    EXPECT_EQ(endFrame, 48); // "start" lasts 0.8 s
    EXPECT_EQ(node->getCurrentAnimationName(0), "start") << "a finished one-shot stays current";
}

TEST(SkeletonNode, EndListenerSeesAReplacedAnimationBeforeTheNewOneIsCurrent) {
    SkeletonNode* node = makeNode("home.json");
    std::vector<std::string> ends;
    node->setEndListener(
        [&](int track) { ends.push_back(std::to_string(track) + " " + node->getCurrentAnimationName(track)); });
    node->setAnimation(1, "xunhuan", true);
    node->setAnimation(0, "chuxian", false);
    advance(*node, 30);
    // Cuts "chuxian" off after half a second. The listener runs inside this call and still reads
    // the old name, hence "0 chuxian" and not "0 start".
    node->setAnimation(0, "start", false);
    advance(*node, 120); // "xunhuan" loops four times on track 1 without ending
    // A loop has no end of its own, so clearing the track is what reports "1 xunhuan". Afterwards
    // the empty track gives an empty name.
    node->clearTrack(1);
    EXPECT_EQ(ends, (std::vector<std::string>{"0 chuxian", "0 start", "1 xunhuan"}));
    EXPECT_EQ(node->getCurrentAnimationName(1), "");
}

TEST(SkeletonNode, EventListenerGetsNameAndValues) {
    SkeletonNode* node = makeNode("home.json");
    std::vector<std::string> events;
    node->setEventListener([&](const std::string& name, int i, float f, const std::string& s) {
        // std::to_string prints a float with six decimals, which is why a zero value appears as
        // 0.000000 in the expected text.
        events.push_back(name + " " + std::to_string(i) + " " + std::to_string(f) + " " + s);
    });
    node->setAnimation(0, "chuxian", false);
    node->addAnimation(0, "xunhuan", true);
    node->update(0.0f);
    // 80 frames go 20 past the one-second first animation, so the queued loop has begun to play
    // too.
    advance(*node, 80);
    EXPECT_EQ(events, (std::vector<std::string>{"sound 0 0.000000 appear", "sound 0 0.000000 tick"}));
}

TEST(SkeletonNode, UnknownAnimationIsLoggedAndChangesNothing) {
    SkeletonNode* node = makeNode("home.json");
    node->setAnimation(0, "chuxian", false);
    // Capturing starts after the valid call, so the two lines counted below come from the two
    // failed calls alone.
    support::LogCapture log;
    EXPECT_FALSE(node->setAnimation(0, "missing", false));
    EXPECT_FALSE(node->addAnimation(0, "missing", false));
    EXPECT_EQ(node->getCurrentAnimationName(0), "chuxian");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "SKELETON: animation \"missing\" not found (home.json)");
    EXPECT_FALSE(node->hasAnimation("missing"));
    EXPECT_TRUE(node->hasAnimation("start"));
}

TEST(SkeletonNode, BonePositionsInNodeAndWorldSpace) {
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    parent->setScale(2.0f);
    SkeletonNode* node = makeNode("skeleton.json");
    node->setPosition(100, 200);
    parent->addChild(node);
    EXPECT_THAT(node->getBonePosition("hand"), support::IsNear(Vec2(10, 180)));
    // The parent's scale applies to the node's position and the bone's offset together: 2 * (100 +
    // 10) = 220 and 2 * (200 + 180) = 760.
    EXPECT_THAT(node->getBoneWorldPosition("hand"), support::IsNear(Vec2(220, 760)));

    node->setAnimation(0, "spin", false);
    node->update(0.5f);
    EXPECT_THAT(node->findBone("hand")->getWorldPosition(), support::IsNear(Vec2(10, 20)));
    // The spin has swung the hand down to y 20, so the world height is 2 * (200 + 20) = 440.
    EXPECT_THAT(node->getBoneWorldPosition("hand"), support::IsNear(Vec2(220, 440)));

    support::LogCapture log;
    // An unknown bone yields the zero vector plus a log line, so the result alone cannot be told
    // from a bone that really is at the origin.
    EXPECT_THAT(node->getBonePosition("tail"), support::IsNear(Vec2(0, 0)));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"SKELETON: bone \"tail\" not found (skeleton.json)"});
}

TEST(SkeletonNode, AttachmentSwapLastsUntilAnAnimationKeysTheSlot) {
    SkeletonNode* node = makeNode("skeleton.json");
    ASSERT_NE(node->findAttachment("glow", "glow2"), nullptr);
    EXPECT_TRUE(node->setAttachment("glow", "glow2"));
    node->setAnimation(0, "wave", true);
    node->update(0.5f);
    EXPECT_EQ(node->findSlot("glow")->attachment->name, "glow2") << "wave does not key the glow slot";
    node->setAnimation(0, "blink", false);
    // "blink" hides the slot at 0.5 s and shows "glow2" at 1.0 s. At 0.6 s the slot is empty,
    // which proves the animation has overruled the manual swap.
    node->update(0.6f);
    EXPECT_EQ(node->findSlot("glow")->attachment, nullptr);
    EXPECT_FALSE(node->setAttachment("glow", "nothing"));
}

TEST(SkeletonNode, AdvancesEveryFrameOnTheStage) {
    engine::Scene* scene = engine::Scene::create();
    engine::Stage::instance().start(scene);
    SkeletonNode* node = makeNode("home.json");
    scene->addChild(node);
    node->setAnimation(0, "start", false);
    // The end listener removes the node, as a mini-game does with a finished piece.
    node->setEndListener([node](int) { node->removeFromParent(); });
    support::runFrames(30);
    // No update call is made here: 30 stage frames alone must bring the track to 0.5 s.
    EXPECT_NEAR(node->getAnimationState().getTrackTime(0), 0.5f, 1e-3f);
    // "start" ends 48 frames after it was set, inside this second run. The node is thus removed
    // from the scene during its own update.
    support::runFrames(30);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
