/*
 * Drives armature nodes built from the fixture file and checks the movement events, poses and
 * boxes they report. The fixture loads the file before each test, and most tests then create a
 * node, attach a recording listener, start a movement and step the node by hand with fixed frames,
 * without a scene. The last test runs the stage instead, because it is about a node leaving its
 * parent during a frame. Events gather in one list per test, in the order they were reported.
 */
#include "engine/anim/ArmatureNode.h"

#include "engine/anim/ArmatureLibrary.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "ArmatureFrames.h"
#include "Fixtures.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/StageReset.h"

#include <gtest/gtest.h>

using engine::ArmatureNode;
using engine::Vec2;
using Movement = ArmatureNode::MovementEvent;

namespace {

// One step at 60 frames a second, so a movement of half a second ends on step 30.
constexpr float Frame = 1.0f / 60.0f;

class ArmatureNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::ArmatureLibrary::instance().loadFile(anim_test::fixturePath("armatures.json")));
    }
    void TearDown() override { engine::ArmatureLibrary::instance().clear(); }

    // Records "event movement" for every movement event of the armature.
    void record(ArmatureNode& armature) {
        // The lambda captures the fixture, so it may run only while the test object lives. Attach
        // it before play, because "started" is reported from within play and a later listener
        // misses it.
        armature.setMovementListener([this](ArmatureNode&, Movement event, const std::string& movement) {
            // Indexed by the event's numeric value, so the order here has to match the enumerators
            // of MovementEvent.
            const char* names[] = {"started", "finished", "looped"};
            m_events.push_back(std::string(names[static_cast<int>(event)]) + " " + movement);
        });
    }

    // As a member it is built before SetUp loads the file, which needs the frames, and destroyed
    // after TearDown has cleared the library.
    anim_test::ArmatureFrames m_frames;
    std::vector<std::string> m_events;
};

// Steps one frame at a time rather than by one large delta, so the tests can tell on which frame
// an event arrives.
void advance(ArmatureNode& armature, int frames) {
    for (int i = 0; i < frames; ++i) {
        armature.update(Frame);
    }
}

TEST_F(ArmatureNodeTest, PlaysMovementByIndexAndReportsItsCompletion) {
    ArmatureNode* box = ArmatureNode::create("Box");
    ASSERT_NE(box, nullptr);
    record(*box);
    ASSERT_EQ(box->getMovementCount(), 2);
    EXPECT_EQ(box->getMovementName(1), "open");
    // An index one past the last movement gives an empty name rather than a failure.
    EXPECT_EQ(box->getMovementName(2), "");

    ASSERT_TRUE(box->play(1));
    EXPECT_EQ(box->getCurrentMovementIndex(), 1);
    // "open" lasts 0.5 s, which is 30 frames: after 29 it is still running, and the next one
    // completes it.
    advance(*box, 29);
    EXPECT_EQ(m_events, std::vector<std::string>{"started open"});
    advance(*box, 1);
    EXPECT_EQ(m_events, (std::vector<std::string>{"started open", "finished open"}));
    EXPECT_NEAR(box->findBone("lid")->rotation, 60.0f, 1e-4f) << "holds its last pose";
    advance(*box, 60);
    EXPECT_EQ(m_events.size(), 2u) << "finishes once";
}

struct LoopCase {
    const char* name;
    const char* movement;
    ArmatureNode::Loop loop;
    std::vector<std::string> events; // over 1.2 s
};

// Each case names a movement and a loop mode; the mode passed to play wins over the one stored in
// the file, and AsAuthored keeps the stored one.
TEST_F(ArmatureNodeTest, LoopIsChosenPerPlay) {
    const LoopCase cases[] = {
        {"looping as authored", "rest", ArmatureNode::Loop::AsAuthored, {"started rest", "looped rest"}},
        {"once as authored", "open", ArmatureNode::Loop::AsAuthored, {"started open", "finished open"}},
        {"forced once", "rest", ArmatureNode::Loop::Once, {"started rest", "finished rest"}},
        {"forced loop", "open", ArmatureNode::Loop::Forever, {"started open", "looped open", "looped open"}},
    };
    for (const LoopCase& c : cases) {
        // The list belongs to the fixture and outlives the loop pass, so events of the previous
        // case must be dropped.
        m_events.clear();
        ArmatureNode* box = ArmatureNode::create("Box");
        record(*box);
        ASSERT_TRUE(box->play(c.movement, c.loop)) << c.name;
        // 72 frames are 1.2 s. "open" at 0.5 s passes its end at 0.5 and 1.0 s, hence two "looped"
        // events when forced to loop, while "rest" passes its end once.
        advance(*box, 72);
        EXPECT_EQ(m_events, c.events) << c.name;
    }
}

TEST_F(ArmatureNodeTest, PlayingAnotherMovementReplacesTheCurrentOne) {
    ArmatureNode* box = ArmatureNode::create("Box");
    record(*box);
    box->play(0);
    advance(*box, 10);
    box->play("open");
    // The replaced movement reports neither "finished" nor "looped"; the new one just starts.
    EXPECT_EQ(m_events, (std::vector<std::string>{"started rest", "started open"}));
    EXPECT_EQ(box->getCurrentMovementIndex(), 1);
}

TEST_F(ArmatureNodeTest, UnknownArmatureOrMovementIsLogged) {
    support::LogCapture log;
    EXPECT_EQ(ArmatureNode::create("Cat"), nullptr);
    ArmatureNode* box = ArmatureNode::create("Box");
    EXPECT_FALSE(box->play(7));
    EXPECT_FALSE(box->play(-1));
    EXPECT_FALSE(box->play("fly"));
    // A failed play leaves the node without a current movement, which reads as -1.
    EXPECT_EQ(box->getCurrentMovementIndex(), -1);
    const std::vector<std::string> expected = {
        "ARMATURE: cannot create armature (Cat): no loaded armature file holds it",
        "ARMATURE: movement 7 not found (Box): it has 2 movements",
        "ARMATURE: movement -1 not found (Box): it has 2 movements",
        "SKELETON: animation \"fly\" not found (Box)",
    };
    // Compares the whole list, so the messages must come in the order of the calls above and
    // nothing else may be logged.
    EXPECT_EQ(log.lines(), expected);
}

TEST_F(ArmatureNodeTest, ContentBoxHoldsThePicturesWithTheAnchorOnTheOrigin) {
    ArmatureNode* box = ArmatureNode::create("Box");
    // The box picture spans (-40, -30) to (40, 30); the lid's reaches y 49.
    EXPECT_THAT(box->getContentSize(), support::IsNear(engine::Size(80, 79)));
    // The origin lies 40 from the left of 80 and 30 from the bottom of 79, which gives the anchor
    // (0.5, 30 / 79).
    EXPECT_THAT(box->getAnchorPoint(), support::IsNear(Vec2(0.5f, 30.0f / 79.0f)));
    box->setPosition(100, 100);
    // With the anchor on the origin, the position places the origin itself: the box starts at 100
    // - 40 = 60 and 100 - 30 = 70.
    EXPECT_THAT(box->getBoundingBox(), support::IsNear(engine::Rect(60, 70, 80, 79)));
    // The lid's bone lies 40 above the armature's origin.
    EXPECT_THAT(box->convertToWorldSpace(box->getBonePosition("lid")), support::IsNear(Vec2(100, 140)));
}

TEST_F(ArmatureNodeTest, ListenerMayRemoveTheArmatureWhenItsMovementCompletes) {
    engine::Scene* scene = engine::Scene::create();
    engine::Stage::instance().start(scene);
    ArmatureNode* hammer = ArmatureNode::create("Hammer");
    scene->addChild(hammer);
    hammer->play(0);
    // Set after play, so "started" goes unheard, which does no harm as only Finished matters here.
    // The listener removes the very node that is calling it, so the node must get through the rest
    // of its update after that.
    hammer->setMovementListener([](ArmatureNode& armature, Movement event, const std::string&) {
        if (event == Movement::Finished) {
            armature.removeFromParent();
        }
    });
    support::runFrames(14);
    // The movement ends on the fifteenth frame: the hammer is still a child after 14. Afterwards
    // only the scene is asked, as the removal may have released the hammer.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    support::runFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
