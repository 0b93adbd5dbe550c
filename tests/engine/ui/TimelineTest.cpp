/*
 * Loads a node tree and a timeline from "timeline.csb", lets the timeline drive the nodes, and
 * compares positions, looks and callbacks with values worked out by hand. The tree goes into the
 * scene, runAction ties the timeline to it, play or playFrom picks the frames, and runFrames moves
 * the clock. "slide" covers frames 0 to 60 and "tail" frames 60 to 90, so the expected numbers
 * follow from those ranges. Where a timeline cannot play something, the test reads the captured
 * log instead.
 */
#include "engine/ui/Timeline.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/UiFixture.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using support::IsNear;
using support::runFrames;

namespace {

class TimelineTest : public ui_test::UiTest {
protected:
    // A copy of the timeline fixture's tree in the scene, running its own timeline.
    Timeline* runCopy(Widget** root = nullptr) {
        Widget* tree = LayoutLoader::loadNodeTree("timeline.csb");
        Timeline* timeline = LayoutLoader::loadTimeline("timeline.csb");
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void and this one returns the timeline.
        EXPECT_NE(tree, nullptr);
        EXPECT_NE(timeline, nullptr);
        scene().addChild(tree);
        tree->runAction(timeline);
        if (root) {
            *root = tree;
        }
        return timeline;
    }
};

ImageView& image(Widget* root, const char* name) {
    // The result is dereferenced straight away, so the name must exist under `root` with type
    // ImageView.
    return *findNode<ImageView>(root, name);
}

// The fixture's "slide" (frames 0-60) at 60 frames per second: a linear move and turn, a stepped scale, a
// visibility step at 45, a picture change at 20 and a linear fade.
struct FrameCase {
    int frame;
    Vec2 position;
    float rotation;
    float scale;
    bool visible;
    const char* picture;
    int opacity;
};

// Linear values are the end value times frame / 60: at frame 15 the move is a quarter of (200,
// 100), the turn a quarter of 90, and the fade 255 × 0.75 = 191.25. The pairs 19/20, 29/30 and
// 44/45 stand on either side of a step, which must show on its own frame and not one earlier.
const FrameCase slideFrames[] = {
    {0, {0, 0}, 0.0f, 1.0f, true, "red.png", 255},
    {15, {50, 25}, 22.5f, 1.0f, true, "red.png", 191},
    {19, {63.333f, 31.667f}, 28.5f, 1.0f, true, "red.png", 174},
    {20, {66.667f, 33.333f}, 30.0f, 1.0f, true, "green.png", 170},
    {29, {96.667f, 48.333f}, 43.5f, 1.0f, true, "green.png", 132},
    {30, {100, 50}, 45.0f, 3.0f, true, "green.png", 128},
    {44, {146.667f, 73.333f}, 66.0f, 3.0f, true, "green.png", 68},
    {45, {150, 75}, 67.5f, 3.0f, false, "green.png", 64},
    {60, {200, 100}, 90.0f, 3.0f, false, "green.png", 0},
};

TEST_F(TimelineTest, KeyFramesBlendLinearlyOrStepExactly) {
    Widget* root = nullptr;
    Timeline* timeline = runCopy(&root);
    ASSERT_TRUE(timeline->play("slide", false));
    int frame = 0;
    for (const FrameCase& c : slideFrames) {
        // The table holds absolute frames, so only the difference from the previous row is run.
        // The first row runs none and checks what play itself has applied.
        runFrames(c.frame - frame);
        frame = c.frame;
        SCOPED_TRACE(c.frame);
        ImageView& moving = image(root, "Image_move");
        ImageView& stepping = image(root, "Image_step");
        EXPECT_THAT(moving.getPosition(), IsNear(c.position, 1e-2f));
        EXPECT_THAT(moving.getRotation(), IsNear(c.rotation, 1e-2f));
        EXPECT_THAT(stepping.getScaleX(), IsNear(c.scale));
        EXPECT_EQ(stepping.isVisible(), c.visible);
        EXPECT_EQ(stepping.getTextureName(), c.picture);
        // Opacity is a whole number, so a tolerance of 1 leaves the rounding of the fade open.
        EXPECT_NEAR(stepping.getOpacity(), c.opacity, 1);
    }
}

TEST_F(TimelineTest, OnceStopsOnTheLastFrameAndCallsBack) {
    Widget* root = nullptr;
    Timeline* timeline = runCopy(&root);
    int lastFrames = 0;
    int slideEnds = 0;
    int tailEnds = 0;
    timeline->setLastFrameCallback([&] { ++lastFrames; });
    timeline->setAnimationEndCallback("slide", [&] { ++slideEnds; });
    timeline->setAnimationEndCallback("tail", [&] { ++tailEnds; });
    timeline->play("slide", false);
    // One frame short of the end: nothing may be reported yet. The next frame, the 60th, stops
    // playback and fires both callbacks once.
    runFrames(59);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(lastFrames, 0);
    runFrames(1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(slideEnds, 1);
    // Thirty more frames would carry playback through "tail" if the end of "slide" did not hold
    // it. The counts and the position must stay as they were.
    runFrames(30);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(tailEnds, 0);
    EXPECT_THAT(image(root, "Image_move").getPosition(), IsNear(Vec2{200, 100}, 1e-3f));
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u); // it stays on the node, ready to play again
}

TEST_F(TimelineTest, LoopStartsOverOncePerPass) {
    Widget* root = nullptr;
    Timeline* timeline = runCopy(&root);
    int ends = 0;
    timeline->setAnimationEndCallback("tail", [&] { ++ends; });
    timeline->play("tail", true); // frames 60-90: (200, 100) to (200, 400)
    runFrames(15);
    EXPECT_THAT(image(root, "Image_move").getPosition(), IsNear(Vec2{200, 250}, 1e-2f));
    // Frame 90 of a loop is also frame 60 of the next pass, so the node shows the start (200, 100)
    // and never rests on (200, 400).
    runFrames(15);
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(image(root, "Image_move").getPosition(), IsNear(Vec2{200, 100}, 1e-2f));
    // 45 frames are one whole pass of 30 and half of another: the second end is counted, and y is
    // 100 + 300 × 15 / 30 = 250.
    runFrames(45);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_THAT(image(root, "Image_move").getPosition(), IsNear(Vec2{200, 250}, 1e-2f));
}

TEST_F(TimelineTest, EachCopyDrivesItsOwnNodes) {
    Widget* first = nullptr;
    Widget* second = nullptr;
    Timeline* firstTimeline = runCopy(&first);
    Timeline* secondTimeline = runCopy(&second);
    firstTimeline->play("slide", false);
    // The first copy gets a lead of 30 frames. After 15 more it stands at frame 45, (150, 75), and
    // the second at frame 15, (50, 25).
    runFrames(30);
    secondTimeline->play("slide", false);
    runFrames(15);
    EXPECT_THAT(image(first, "Image_move").getPosition(), IsNear(Vec2{150, 75}, 1e-2f));
    EXPECT_THAT(image(second, "Image_move").getPosition(), IsNear(Vec2{50, 25}, 1e-2f));
}

TEST_F(TimelineTest, RunsOnASingleNodeNamedAsInTheFile) {
    ImageView* alone = ImageView::create("red.png");
    alone->setName("Image_move");
    scene().addChild(alone);
    Timeline* timeline = LayoutLoader::loadTimeline("timeline.csb");
    // Capturing starts before both runAction and play, so the message about the absent node is
    // caught whichever of them logs it. The keys for "Image_move" still play, with the node itself
    // as the root.
    support::LogCapture log;
    alone->runAction(timeline);
    timeline->play("slide", false);
    runFrames(30);
    EXPECT_THAT(alone->getPosition(), IsNear(Vec2{100, 50}, 1e-2f));
    EXPECT_TRUE(
        log.contains("LAYOUT: key frames not played (timeline.csb): no node \"Image_step\" under \"Image_move\""));
}

TEST_F(TimelineTest, PlayAskedBeforeRunningWaitsForTheNode) {
    Widget* tree = LayoutLoader::loadNodeTree("timeline.csb");
    Timeline* timeline = LayoutLoader::loadTimeline("timeline.csb");
    scene().addChild(tree);
    // (7, 7) lies on neither animation's path, so finding it again after play proves that no key
    // frame has been applied.
    image(tree, "Image_move").setPosition(7, 7);
    ASSERT_TRUE(timeline->play("tail", false));
    EXPECT_THAT(image(tree, "Image_move").getPosition(), IsNear(Vec2{7, 7}));
    tree->runAction(timeline);
    // runAction applies the first frame of the waiting "tail" at once, before any frame has run.
    EXPECT_THAT(image(tree, "Image_move").getPosition(), IsNear(Vec2{200, 100}, 1e-3f));
    runFrames(30);
    EXPECT_THAT(image(tree, "Image_move").getPosition(), IsNear(Vec2{200, 400}, 1e-3f));
}

TEST_F(TimelineTest, PlayFromAFrameRunsToTheLastFrame) {
    Widget* root = nullptr;
    Timeline* timeline = runCopy(&root);
    timeline->playFrom(75, false);
    // Frame 75 is halfway through "tail", so y is 250 as soon as playFrom returns. Frame 90 is 15
    // frames away: still playing after 14, stopped after one more.
    EXPECT_THAT(image(root, "Image_move").getPosition(), IsNear(Vec2{200, 250}, 1e-2f));
    runFrames(14);
    EXPECT_TRUE(timeline->isPlaying());
    runFrames(1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_THAT(image(root, "Image_move").getPosition(), IsNear(Vec2{200, 400}, 1e-3f));
}

TEST_F(TimelineTest, UnknownAnimationIsRefusedAndNamed) {
    Timeline* timeline = runCopy();
    support::LogCapture log;
    EXPECT_FALSE(timeline->play("dance", true));
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_TRUE(log.contains("LAYOUT: animation not played (timeline.csb): no animation \"dance\""));
}

TEST_F(TimelineTest, CloneSharesKeyFramesButNotPlayback) {
    Widget* first = nullptr;
    Timeline* timeline = runCopy(&first);
    timeline->play("slide", true);
    Widget* second = LayoutLoader::loadNodeTree("timeline.csb");
    scene().addChild(second);
    Timeline* copy = timeline->clone();
    second->runAction(copy);
    // The source is looping "slide" when it is cloned, yet the copy is idle even once it runs on a
    // node; it needs a play of its own.
    EXPECT_FALSE(copy->isPlaying());
    copy->play("tail", false);
    runFrames(30);
    // After the same 30 frames the source is halfway through "slide" and the copy at the end of
    // "tail", so neither moved the other's node.
    EXPECT_THAT(image(first, "Image_move").getPosition(), IsNear(Vec2{100, 50}, 1e-2f));
    EXPECT_THAT(image(second, "Image_move").getPosition(), IsNear(Vec2{200, 400}, 1e-2f));
}

} // namespace
