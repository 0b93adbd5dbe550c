/*
 * Checks the hit handling that targets share: how onHitStart counts hits down, shows each on the
 * picture, and on the last one removes the target and marks the tool done. A hit starts a timed
 * reaction, so the tests run frames before they look at the outcome, and the number of frames
 * decides whether they see the middle of a reaction or its end. The player's item use is the state
 * that carries the result out of the target; tests that run several targets in turn reset it. The
 * factory's refusals and the mirrored picture are covered here too.
 */
#include "GUI/Game/Monster/MonsterBase.h"

#include "RoomsFixture.h"

#include "support/LogCapture.h"

#include "engine/core/RefCounted.h"

namespace {

using rooms::TargetSetup;

// Every target in these tests is hit by the one tool of type 12, so the player's entry for item 12
// tells whether that tool's work is finished.
class MonsterBaseTest : public rooms::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        m_tool = addTool(12, {100.0f, 100.0f});
        ASSERT_NE(m_tool, nullptr);
    }

    // One hit, then the frames for its reaction and the removal that follows it.
    void hitAndSettle(MonsterBase* target, EGameItemHitProcessId id) {
        target->onHitStart(m_tool, id, false);
        support::runFrames(40);
    }

    ItemBase* m_tool = nullptr;
};

} // namespace

TEST_F(MonsterBaseTest, CountingHitsShowOnThePictureAndTheLastRemovesTheTarget) {
    struct Case {
        const char* name;
        EGameItemHitProcessId id;
        int doneNum;
        std::vector<float> scales;      // after each hit but the last
        std::vector<uint8_t> opacities; // after each hit but the last
    };
    // Each list holds doneNum - 1 values, one for each hit that leaves the target standing. With
    // three hits the shrink goes to 2/3 and 1/3 of the scale, and the fade to 255 * 2/3 = 170 and
    // then 85.
    const Case cases[] = {
        {"count", HIT_PROCESS_COUNT, 3, {1.0f, 1.0f}, {255, 255}},
        {"shrink", HIT_PROCESS_SHRINK, 3, {2.0f / 3.0f, 1.0f / 3.0f}, {255, 255}},
        {"fade", HIT_PROCESS_FADE, 3, {1.0f, 1.0f}, {170, 85}},
        {"drop", HIT_PROCESS_DROP, 2, {1.0f}, {255}},
        {"slide out", HIT_PROCESS_SLIDE_OUT, 2, {1.0f}, {255}},
    };
    for (const Case& c : cases) {
        // The case before ended with this tool done, so without the reset the last check could
        // pass on an old value.
        m_player->setItemUse(12, ITEM_USE_NONE);
        TargetSetup setup;
        setup.doneNum = c.doneNum;
        // The last hit takes the target off its parent. This reference keeps it alive so that
        // getParent() can still be asked afterwards.
        engine::RefPtr<MonsterBase> target(addTarget(setup, {m_tool}));
        ASSERT_NE(target, nullptr) << c.name;
        // Stops one short of doneNum, since the last hit is checked apart. With doneNum 3, hit 0
        // leaves 2 and hit 1 leaves 1.
        for (size_t hit = 0; hit + 1 < static_cast<size_t>(c.doneNum); ++hit) {
            hitAndSettle(target.get(), c.id);
            EXPECT_EQ(target->getRemainingHits(), c.doneNum - 1 - static_cast<int>(hit)) << c.name;
            EXPECT_NEAR(target->getPicture()->getScaleX(), c.scales[hit], 1e-3f) << c.name << " hit " << hit;
            EXPECT_NEAR(target->getPicture()->getOpacity(), c.opacities[hit], 1) << c.name << " hit " << hit;
            EXPECT_TRUE(target->getPicture()->isVisible()) << c.name;
            ASSERT_NE(target->getParent(), nullptr) << c.name;
        }
        hitAndSettle(target.get(), c.id);
        EXPECT_EQ(target->getParent(), nullptr) << c.name << ": the last hit removes the target";
        EXPECT_TRUE(m_tool->getMonsters().empty()) << c.name;
        EXPECT_EQ(m_player->getItemUse(12), ITEM_USE_DONE) << c.name << ": the tool's last target is gone";
    }
}

TEST_F(MonsterBaseTest, DropAndSlideOutMoveThePicture) {
    TargetSetup setup;
    setup.doneNum = 2;
    MonsterBase* dropping = addTarget(setup, {m_tool});
    dropping->onHitStart(m_tool, HIT_PROCESS_DROP, false);
    // The drop already moves the picture on the first of two hits, while the slide below waits for
    // the last one.
    support::runFrames(31);
    EXPECT_NEAR(dropping->getPicture()->getPosition().y, -150.0f, 1e-3f);

    MonsterBase* sliding = addTarget(setup, {m_tool});
    sliding->onHitStart(m_tool, HIT_PROCESS_SLIDE_OUT, false);
    support::runFrames(20);
    EXPECT_EQ(sliding->getPicture()->getPosition().x, 0.0f) << "the first of two hits only counts";
    sliding->onHitStart(m_tool, HIT_PROCESS_SLIDE_OUT, false);
    // Looks at the slide at its end point but before the removal, while the raw pointer is still
    // good to use.
    support::runFrames(15);
    EXPECT_NEAR(sliding->getPicture()->getPosition().x, -80.0f, 1e-3f);
    EXPECT_NEAR(sliding->getPicture()->getScaleX(), 0.0f, 1e-3f);
}

TEST_F(MonsterBaseTest, AHitDuringTheReactionIsIgnored) {
    TargetSetup setup;
    setup.doneNum = 3;
    MonsterBase* target = addTarget(setup, {m_tool});
    target->onHitStart(m_tool, HIT_PROCESS_SHRINK, false);
    support::runFrames(10);
    // Frame 10 falls inside the reaction to the first hit, so this one is dropped and not queued.
    // By frame 40 the reaction is over and the next hit counts, from 2 down to 1.
    target->onHitStart(m_tool, HIT_PROCESS_SHRINK, false);
    EXPECT_EQ(target->getRemainingHits(), 2);
    support::runFrames(30);
    target->onHitStart(m_tool, HIT_PROCESS_SHRINK, false);
    EXPECT_EQ(target->getRemainingHits(), 1);
}

TEST_F(MonsterBaseTest, AnEndlessTargetCompletesOrRunsOutByProcess) {
    TargetSetup setup;
    // -1 marks a target with no number of hits to reach. Counting goes on downwards from there,
    // and since it moves away from 0 it never arrives at the removal.
    setup.doneNum = -1;
    MonsterBase* counted = addTarget(setup, {m_tool});
    counted->onHitStart(m_tool, HIT_PROCESS_COUNT, false);
    support::runFrames(5);
    EXPECT_EQ(counted->getRemainingHits(), -2) << "a counting hit uses it up";
    EXPECT_NE(counted->getParent(), nullptr) << "without completing it";
    EXPECT_EQ(m_player->getItemUse(12), ITEM_USE_NONE);

    MonsterBase* completed = addTarget(setup, {m_tool});
    completed->onHitStart(m_tool, HIT_PROCESS_COMPLETE, false);
    EXPECT_EQ(completed->getRemainingHits(), -1);
    EXPECT_FALSE(completed->getPicture()->isVisible());
    // At 60 frames a second, 0.5 seconds are 30 frames: the tool is not done at frame 29 and is
    // done by frame 31.
    support::runFrames(29);
    EXPECT_NE(m_player->getItemUse(12), ITEM_USE_DONE);
    support::runFrames(2);
    EXPECT_EQ(m_player->getItemUse(12), ITEM_USE_DONE) << "0.5 after the completion";
}

TEST_F(MonsterBaseTest, HitsWithoutAToolOrOfOtherKindsChangeNothing) {
    TargetSetup setup;
    setup.doneNum = 2;
    MonsterBase* target = addTarget(setup, {m_tool});
    // A hit needs a tool, and without one even a counting process must leave the target as it was.
    target->onHitStart(nullptr, HIT_PROCESS_COUNT, false);
    for (EGameItemHitProcessId id : {HIT_PROCESS_FOAM, HIT_PROCESS_WATER, HIT_PROCESS_DRY}) {
        target->onHitStart(m_tool, id, false);
    }
    support::runFrames(40);
    EXPECT_EQ(target->getRemainingHits(), 2);
    EXPECT_NE(target->getParent(), nullptr);
}

TEST_F(MonsterBaseTest, FactoryRefusesTypesWithoutATarget) {
    // One value below and one above the range 0 to 37 for which targets can be built.
    for (int type : {-1, 38}) {
        TargetSetup setup;
        setup.type = type;
        support::LogCapture log;
        EXPECT_EQ(addTarget(setup, {}), nullptr) << type;
        EXPECT_TRUE(log.contains("Classes/GUI/Game/Monster/MonsterFactory function:Create")) << type;
    }
    TargetSetup mirrored;
    mirrored.type = 14;
    m_records.push_back(rooms::makeRecord(mirrored, 40));
    m_records.back()->m_flag = 1;
    MonsterBase* right = MonsterFactory::instance()->Create(m_records.back().get());
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->getPicture()->isFlippedX()) << "the right one of a pair is mirrored";
}

TEST_F(MonsterBaseTest, AToolThatGoesLeavesNoPendingCallIntoIt) {
    TargetSetup setup;
    setup.doneNum = 1;
    MonsterBase* target = addTarget(setup, {m_tool});
    TargetSetup endless;
    endless.doneNum = -1;
    MonsterBase* completed = addTarget(endless, {m_tool});
    target->onHitStart(m_tool, HIT_PROCESS_FADE, false);
    completed->onHitStart(m_tool, HIT_PROCESS_COMPLETE, false);
    // The room form leaves with its tools while the fade and the 0.5 write are still due.
    m_tool->removeFromParent(true);
    // Cleared because the tool may be gone after the removal and nothing may reach it through the
    // fixture.
    m_tool = nullptr;
    // Sixty frames outlast both the fade and the half second, so a call still pending would have
    // come by now.
    support::runFrames(60);
    EXPECT_EQ(target->getHittingTool(), nullptr);
    EXPECT_EQ(completed->getHittingTool(), nullptr);
    EXPECT_NE(target->getParent(), nullptr) << "no tool is left to take the target away";
    EXPECT_EQ(m_player->getItemUse(12), ITEM_USE_NONE) << "nor to be done";
}
