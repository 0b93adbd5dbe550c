/*
 * Checks the behaviour a dragged tool has whatever its kind: a press starts the drag, each
 * finished gesture over a linked target takes one hit, and a release sends the icon home. Targets
 * are linked to tools when they are added, and a finished target leaves those lists, which in turn
 * moves the tool's use from started to done. Most steps depend on timing, so drags are given in
 * multiples of the gesture length. The last tests cover the move range and the factory's refusals.
 */
#include "GUI/Game/Item/ItemBase.h"

#include "RoomsFixture.h"

#include "support/LogCapture.h"

#include "engine/ui/Timeline.h"

namespace {

using rooms::TargetSetup;

constexpr engine::Vec2 kHome{100.0f, 100.0f};
constexpr engine::Vec2 kFace{320.0f, 600.0f};
// The gesture of the spa tools takes 24 frames.
constexpr int kGestureFrames = 25;

class ItemBaseTest : public rooms::RoomsTest {};

} // namespace

TEST_F(ItemBaseTest, TheIconFollowsTheFingerAndFliesHomeInHalfASecond) {
    ItemBase* tool = addTool(12, kHome);
    ASSERT_NE(tool, nullptr);
    const engine::Vec2 start = iconCentre(tool);
    press(start);
    EXPECT_EQ(tool->getState(), ItemBase::TOOL_DRAGGING);
    EXPECT_EQ(tool->getIcon()->getOpacity(), 0) << "the gesture stands in for the icon";
    EXPECT_TRUE(tool->getAnimationNode()->isVisible());
    // The icon is transparent but still moves with the finger, so its centre remains the measure
    // of where the tool is.
    dragTo(start, {500.0f, 700.0f});
    EXPECT_NEAR(iconCentre(tool).x, 500.0f, 1e-3f);
    EXPECT_NEAR(iconCentre(tool).y, 700.0f, 1e-3f);
    release({500.0f, 700.0f});
    // The state is idle as soon as the finger lifts, while the flight home still takes about 30
    // frames. The checks at 15 and 30 frames see the tool on its way and then arrived.
    EXPECT_EQ(tool->getState(), ItemBase::TOOL_IDLE);
    support::runFrames(15);
    EXPECT_GT(iconCentre(tool).y, start.y + 1.0f) << "still on the way";
    EXPECT_EQ(tool->getIcon()->getOpacity(), 0) << "the icon shows again only at home";
    support::runFrames(15);
    EXPECT_NEAR(tool->getIcon()->getPosition().x, kHome.x, 1e-3f);
    EXPECT_NEAR(tool->getIcon()->getPosition().y, kHome.y, 1e-3f);
    EXPECT_EQ(tool->getIcon()->getOpacity(), 255);
    EXPECT_FALSE(tool->getAnimationNode()->isVisible());
}

TEST_F(ItemBaseTest, EachGestureOverALiveTargetIsOneHit) {
    ItemBase* tool = addTool(12, kHome);
    TargetSetup setup;
    setup.doneNum = 10;
    setup.pos = kFace;
    MonsterBase* target = addTarget(setup, {tool});
    const engine::Vec2 start = iconCentre(tool);
    press(start);
    // The centre of the target's picture is the corner of its hit area.
    dragTo(start, kFace);
    int frames = 0;
    // Stops at the first hit, or after 26 moves if none lands. Starting the next count right at a
    // hit means that the 25 steps below hold one whole gesture of 24 frames and not two, so the
    // hits go from 10 to 9 to 8.
    while (target->getRemainingHits() == 10 && frames++ < kGestureFrames + 1) {
        move(kFace);
    }
    EXPECT_EQ(tool->getCurrentMonster(), target);
    ASSERT_EQ(target->getRemainingHits(), 9) << "the first gesture over it lands";
    EXPECT_EQ(tool->getState(), ItemBase::TOOL_HIT);
    dragTo(kFace, kFace, kGestureFrames);
    EXPECT_EQ(target->getRemainingHits(), 8) << "one hit per gesture while the tool stays on it";
    release(kFace);
    // 65 frames would be enough for two more gestures, so a tool that went on working after the
    // release would show here.
    support::runFrames(kGestureFrames + 40);
    EXPECT_EQ(target->getRemainingHits(), 8) << "a tool let go hits nothing more";
}

TEST_F(ItemBaseTest, ATargetAwayFromTheToolIsNotHit) {
    ItemBase* tool = addTool(12, kHome);
    TargetSetup setup;
    setup.pos = kFace;
    MonsterBase* target = addTarget(setup, {tool});
    const engine::Vec2 start = iconCentre(tool);
    press(start);
    // Below and left of the picture's centre the hit area is not reached.
    const engine::Vec2 beside{kFace.x - 80.0f, kFace.y - 80.0f};
    // Three gestures' worth of steps, so a miss comes from the place and not from too little time.
    dragTo(start, beside, 3 * kGestureFrames);
    release(beside);
    support::runFrames(40);
    EXPECT_EQ(target->getRemainingHits(), 1);
    EXPECT_EQ(tool->getCurrentMonster(), nullptr);
}

TEST_F(ItemBaseTest, TheLastTargetDoneMakesTheToolDone) {
    ItemBase* tool = addTool(12, kHome);
    TargetSetup setup;
    setup.pos = kFace;
    addTarget(setup, {tool});
    // The same setup is used again with only the place changed. Both targets need a single hit, so
    // one stop at each finishes it: the list shrinks from 2 to 1 to 0 within one unbroken drag.
    setup.pos = {kFace.x + 150.0f, kFace.y};
    addTarget(setup, {tool});
    const engine::Vec2 start = iconCentre(tool);
    press(start);
    dragTo(start, kFace, 2 * kGestureFrames);
    support::runFrames(20);
    EXPECT_EQ(tool->getMonsters().size(), 1u);
    EXPECT_EQ(m_player->getItemUse(12), ITEM_USE_STARTED);
    dragTo(kFace, {kFace.x + 150.0f, kFace.y}, 2 * kGestureFrames);
    support::runFrames(20);
    EXPECT_TRUE(tool->getMonsters().empty());
    EXPECT_EQ(m_player->getItemUse(12), ITEM_USE_DONE);
    release({kFace.x + 150.0f, kFace.y});
}

TEST_F(ItemBaseTest, ATargetRemovedByOneToolLeavesEveryToolThatListsIt) {
    ItemBase* first = addTool(12, kHome);
    ItemBase* second = addTool(16, {kHome.x + 150.0f, kHome.y}, "res/tools/tool_nosestrip.png");
    TargetSetup setup;
    setup.pos = kFace;
    // Holds a reference of its own, because the first tool takes the target off its parent and the
    // checks below still read it.
    engine::RefPtr<MonsterBase> shared(addTarget(setup, {first, second}));
    const engine::Vec2 start = iconCentre(first);
    press(start);
    dragTo(start, kFace, 2 * kGestureFrames);
    release(kFace);
    support::runFrames(40);
    EXPECT_EQ(shared->getParent(), nullptr);
    EXPECT_TRUE(second->getMonsters().empty()) << "no tool keeps a removed target";
    // The other tool drags over the same place with nothing left to find.
    const engine::Vec2 other = iconCentre(second);
    press(other);
    dragTo(other, kFace, 2 * kGestureFrames);
    release(kFace);
    support::runFrames(40);
    EXPECT_EQ(second->getCurrentMonster(), nullptr);
}

TEST_F(ItemBaseTest, MoveRangeClampsTheToolInTheWorld) {
    ItemBase* tool = addTool(12, kHome);
    Item* record = tool->getItem();
    const engine::Rect saved = record->m_moveRange;
    // The rectangle is an origin and a size in world coordinates, so it allows x from 100 to 300
    // and y from 100 to 400. Asking for 600, 900 therefore gives 300, 400.
    record->m_moveRange = {{100.0f, 100.0f}, {200.0f, 300.0f}};
    struct Case {
        engine::Vec2 asked;
        engine::Vec2 world;
    };
    const Case cases[] = {{{250.0f, 250.0f}, {250.0f, 250.0f}},
                          {{50.0f, 250.0f}, {100.0f, 250.0f}},
                          {{600.0f, 900.0f}, {300.0f, 400.0f}},
                          {{0.0f, 0.0f}, {100.0f, 100.0f}}};
    for (const Case& c : cases) {
        // The check takes and returns positions in the bar's space, so the world point is
        // converted on the way in and back again on the way out.
        const engine::Vec2 clamped = tool->CheckItemMoveRange(m_bar->convertToNodeSpace(c.asked));
        const engine::Vec2 world = m_bar->convertToWorldSpace(clamped);
        EXPECT_NEAR(world.x, c.world.x, 1e-3f) << c.asked.x << "," << c.asked.y;
        EXPECT_NEAR(world.y, c.world.y, 1e-3f) << c.asked.x << "," << c.asked.y;
    }
    // A range without size means no limit, so even a point off the screen comes back unchanged.
    record->m_moveRange = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    const engine::Vec2 free = tool->CheckItemMoveRange({900.0f, -50.0f});
    EXPECT_EQ(free.x, 900.0f);
    EXPECT_EQ(free.y, -50.0f);
    record->m_moveRange = saved;
}

TEST_F(ItemBaseTest, FactoryRefusesNoToolAndTypesWithoutARecord) {
    support::LogCapture log;
    EXPECT_EQ(addTool(-1, kHome), nullptr);
    EXPECT_EQ(addTool(48, kHome), nullptr);
    EXPECT_TRUE(log.contains("Classes/GUI/Game/Item/ItemFactory function:Create"));
    EXPECT_EQ(ItemFactory::instance()->Create(12, nullptr, nullptr), nullptr);
}
