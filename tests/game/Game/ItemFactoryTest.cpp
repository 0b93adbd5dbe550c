/*
 * Builds tools through the factory and checks which class each type gets and how each kind decides
 * that it is done. The rule tests either set target states by hand and let the tool go aside, or
 * hold it over the face until a gesture ends. Results are read partly while the finger is still
 * down and partly after the release, because kinds differ in when they report being done. Later
 * tests follow single kinds through longer sequences where an earlier step prepares the next.
 */
#include "GUI/Game/Item/ItemFactory.h"

#include "RoomsFixture.h"

#include "GUI/Game/Item/ItemChuifengji.h"
#include "GUI/Game/Item/ItemGeneral.h"
#include "GUI/Game/Item/ItemHair.h"
#include "GUI/Game/Item/ItemQudou.h"
#include "GUI/Game/Item/ItemReplace.h"
#include "GUI/Game/Item/ItemTiepian.h"
#include "GUI/Game/Item/ItemXifaye.h"
#include "GUI/Game/Item/ItemZhenglian.h"

#include "engine/ui/Timeline.h"

#include <functional>

namespace {

using rooms::TargetSetup;

constexpr engine::Vec2 kHome{100.0f, 100.0f};
constexpr engine::Vec2 kFace{320.0f, 600.0f};
constexpr engine::Vec2 kAside{560.0f, 300.0f};
// The gesture of the spa tools takes 24 frames.
constexpr int kGestureFrames = 25;

class ItemFactoryTest : public rooms::RoomsTest {
protected:
    // `count` targets of a kind side by side on the face, linked to the tool.
    std::vector<MonsterBase*> addTargets(ItemBase* tool, int type, int count, const std::string& picture,
                                         int doneNum = -1) {
        std::vector<MonsterBase*> targets;
        for (int i = 0; i < count; ++i) {
            TargetSetup setup;
            setup.type = type;
            setup.doneNum = doneNum;
            setup.picture = picture;
            // Targets stand 30 apart, so ten of them reach from x 320 to 590.
            setup.pos = {kFace.x + 30.0f * static_cast<float>(i), kFace.y};
            targets.push_back(addTarget(setup, {tool}));
        }
        return targets;
    }
    // Picked up and let go off the customer: the kind's done rule at touch end.
    void pickUpAndLetGo(ItemBase* tool) {
        press(iconCentre(tool));
        // The drag ends 300 below the face, so the result comes from the states the targets
        // already have and not from new hits.
        dragTo(iconCentre(tool), kAside);
        release(kAside);
        support::runFrames(40);
    }
    // Held over the face until a gesture has ended there, and the frames after it.
    void holdOverFace(ItemBase* tool, int gestures = 1) {
        // Leaves the finger down so that the caller can check the tool at work; the caller must
        // release. One gesture gives 27 steps and two give 52.
        press(iconCentre(tool));
        dragTo(iconCentre(tool), kFace, gestures * kGestureFrames + 2);
    }
};

template <class Kind> bool is(ItemBase* tool) {
    // The cast also accepts a class derived from Kind, and a null tool gives false.
    return dynamic_cast<Kind*>(tool) != nullptr;
}

} // namespace

TEST_F(ItemFactoryTest, BuildsTheKindOfEachToolType) {
    struct Case {
        std::vector<int> types;
        const char* kind;
        std::function<bool(ItemBase*)> isKind;
    };
    // The types of a row share one class; the kind text only serves the failure message.
    const Case cases[] = {
        {{0, 6}, "liquid", is<ItemXifaye>},
        {{4}, "dryer", is<ItemChuifengji>},
        {{5}, "comb", is<ItemHair>},
        {{9}, "steamer", is<ItemZhenglian>},
        {{10, 11}, "pimple tool", is<ItemQudou>},
        {{13, 14}, "patch", is<ItemTiepian>},
        {{20, 21, 35, 36, 37, 38, 40, 41, 42, 43, 45, 46, 47}, "choice", is<ItemReplace>},
        {{1, 2, 3, 7, 8, 12, 15, 16, 17, 18, 19, 22, 30, 33, 39, 44}, "general", is<ItemGeneral>},
    };
    for (const Case& c : cases) {
        for (int type : c.types) {
            ItemBase* tool = addTool(type, kHome);
            ASSERT_NE(tool, nullptr) << type;
            EXPECT_TRUE(c.isKind(tool)) << "tool " << type << " is a " << c.kind;
        }
    }
}

// What each kind needs of its targets' states to be done when let go.
TEST_F(ItemFactoryTest, EachKindIsDoneByItsOwnRuleWhenLetGo) {
    // The length of states sets how many targets are made, one state for each. The rules differ in
    // what they count: the squeezer is satisfied once no target is at 0, so 1, 2, 1 passes, while
    // the cleaner needs 2 everywhere. Shampoo passes with 9 of 10 but not with 8.
    struct Case {
        const char* name;
        int tool;
        int targetType;
        const char* picture;
        std::vector<int> states;
        bool done;
    };
    const Case cases[] = {
        {"shampoo, 9 of 10 foamed", 0, 0, "res/spa/monster_paomo.png", {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, true},
        {"shampoo, 8 of 10 foamed", 0, 0, "res/spa/monster_paomo.png", {1, 1, 1, 1, 1, 1, 1, 1, 0, 0}, false},
        {"face wash, all foamed", 6, 5, "res/spa/monster_paomo.png", {1, 1, 1, 1}, true},
        {"steamer, every place steamed", 9, 7, "res/spa/monster_shuidi.png", {1, 1, 1}, true},
        {"steamer, one place dry", 9, 7, "res/spa/monster_shuidi.png", {1, 0, 1}, false},
        {"squeezer, none fresh", 10, 8, "res/spa/monster_doudou01.png", {1, 2, 1}, true},
        {"squeezer, one fresh", 10, 8, "res/spa/monster_doudou01.png", {1, 0, 2}, false},
        {"cleaner, all gone", 11, 8, "res/spa/monster_doudou01.png", {2, 2, 2}, true},
        {"cleaner, one squeezed only", 11, 8, "res/spa/monster_doudou01.png", {2, 1, 2}, false},
        {"patch, every place laid", 14, 11, "res/spa/patch_heart.png", {1, 1}, true},
        {"patch, one place bare", 14, 11, "res/spa/patch_heart.png", {1, 0}, false},
    };
    for (const Case& c : cases) {
        // The player's record outlasts the tool, and several rows use the same type. Without this
        // reset the row with 8 of 10 would still read the done left by the row with 9.
        m_player->setItemUse(c.tool, ITEM_USE_NONE);
        ItemBase* tool = addTool(c.tool, kHome);
        ASSERT_NE(tool, nullptr) << c.name;
        const std::vector<MonsterBase*> targets =
            addTargets(tool, c.targetType, static_cast<int>(c.states.size()), c.picture);
        // Set by hand after linking, so each row starts from an exact mix without playing
        // gestures.
        for (size_t i = 0; i < targets.size(); ++i) {
            targets[i]->setMonsterState(c.states[i]);
        }
        pickUpAndLetGo(tool);
        EXPECT_EQ(m_player->getItemUse(c.tool) == ITEM_USE_DONE, c.done) << c.name;
        // Tool and targets go before the next row puts its own at the same places.
        tool->removeFromParent();
        for (MonsterBase* target : targets) {
            target->removeFromParent();
        }
    }
}

TEST_F(ItemFactoryTest, TheLiquidFoamsWhatItPassesAndCountsAsStarted) {
    ItemBase* shampoo = addTool(0, kHome);
    const std::vector<MonsterBase*> foam = addTargets(shampoo, 0, 1, "res/spa/monster_paomo.png");
    holdOverFace(shampoo);
    // While held, the liquid only counts as started even though its one target is foamed; done is
    // decided at the release.
    EXPECT_EQ(m_player->getItemUse(0), ITEM_USE_STARTED);
    EXPECT_EQ(foam[0]->getMonsterState(), 1);
    EXPECT_TRUE(foam[0]->getMonsterVisual());
    release(kFace);
    EXPECT_EQ(m_player->getItemUse(0), ITEM_USE_DONE) << "its one place is foamed";
}

TEST_F(ItemFactoryTest, EachPimpleToolTakesOnlyItsOwnStep) {
    ItemBase* squeezer = addTool(10, kHome);
    ItemBase* cleaner = addTool(11, {200.0f, 100.0f});
    TargetSetup setup;
    setup.type = 8;
    setup.pos = kFace;
    setup.picture = "res/spa/monster_doudou01.png";
    // One pimple is linked to both tools, so its state is what passes the work on: 0 fresh, 1
    // squeezed, 2 cleaned. The cleaner goes first to show that it skips state 0 without using up
    // the hit.
    MonsterBase* pimple = addTarget(setup, {squeezer, cleaner});

    holdOverFace(cleaner);
    release(kFace);
    support::runFrames(40);
    EXPECT_EQ(pimple->getMonsterState(), 0) << "the cleaner leaves a fresh pimple alone";
    EXPECT_EQ(pimple->getRemainingHits(), 1);

    holdOverFace(squeezer, 2);
    release(kFace);
    support::runFrames(40);
    EXPECT_EQ(pimple->getMonsterState(), 1);
    EXPECT_EQ(pimple->getPicture()->getTextureName(), "res/spa/monster_doudou02.png");
    EXPECT_EQ(m_player->getItemUse(10), ITEM_USE_DONE);
    holdOverFace(squeezer);
    // Read while the finger is still down, since a release would end these states anyway and the
    // check would prove nothing.
    EXPECT_FALSE(squeezer->getState() == ItemBase::TOOL_TRIGGERED || squeezer->getState() == ItemBase::TOOL_HIT)
        << "nothing left to squeeze";
    release(kFace);
    support::runFrames(40);

    holdOverFace(cleaner);
    release(kFace);
    support::runFrames(40);
    EXPECT_EQ(pimple->getMonsterState(), 2);
    EXPECT_EQ(pimple->getPicture()->getOpacity(), 0);
    EXPECT_EQ(m_player->getItemUse(11), ITEM_USE_DONE);
}

TEST_F(ItemFactoryTest, ALaidPatchStaysAndANewOneGrowsInTheBar) {
    ItemBase* patch = addTool(14, kHome);
    ASSERT_NE(patch, nullptr);
    const std::vector<MonsterBase*> places = addTargets(patch, 11, 1, "res/spa/patch_heart.png");
    MonsterBase* place = places[0];
    // Hidden first, so that being visible below can only come from laying the patch.
    place->getPicture()->setVisible(false);
    press(iconCentre(patch));
    dragTo(iconCentre(patch), kFace, kGestureFrames + 2);
    EXPECT_TRUE(place->getMonsterVisual()) << "laid";
    EXPECT_TRUE(place->getPicture()->isVisible());
    EXPECT_EQ(m_player->getItemUse(14), ITEM_USE_STARTED);
    // Taken after the patch is laid. The finger then goes on 100 to the right, and an unchanged x
    // shows that the icon no longer follows it.
    const engine::Vec2 laidAt = iconCentre(patch);
    dragTo(kFace, {kFace.x + 100.0f, kFace.y - 100.0f});
    EXPECT_NEAR(iconCentre(patch).x, laidAt.x, 1e-3f) << "the tool stops following the finger";
    release({kFace.x + 100.0f, kFace.y - 100.0f});
    // Unlike a tool that flies back, the icon is at home without a frame being run here. It starts
    // near scale 0 and is full size after 31 frames, one more than 0.5 seconds takes at 60 frames
    // a second.
    EXPECT_NEAR(patch->getIcon()->getPosition().x, kHome.x, 1e-3f) << "a new patch in the bar at once";
    EXPECT_LT(patch->getIcon()->getScaleX(), 0.1f) << "growing from nothing";
    support::runFrames(31);
    EXPECT_NEAR(patch->getIcon()->getScaleX(), 1.0f, 1e-3f) << "grown in 0.5";
    EXPECT_EQ(patch->getIcon()->getOpacity(), 255);
    EXPECT_EQ(m_player->getItemUse(14), ITEM_USE_DONE) << "its one place is laid";

    // Let go off the face, the patch falls away before it grows back.
    pickUpAndLetGo(patch);
    EXPECT_NEAR(patch->getIcon()->getPosition().x, kHome.x, 1e-3f);
    EXPECT_TRUE(patch->getIcon()->isTouchEnabled());
}

TEST_F(ItemFactoryTest, TheCombIsDoneOnItsFirstStroke) {
    ItemBase* comb = addTool(5, kHome);
    TargetSetup hair;
    hair.type = 3;
    hair.pos = kFace;
    hair.picture = "res/spa/monster_toufa_zone.png";
    addTarget(hair, {comb});
    press(iconCentre(comb));
    dragTo(iconCentre(comb), kFace);
    // Checked before the release, after a plain drag without the extra steps for a whole gesture,
    // so neither is needed for the comb to be done.
    EXPECT_EQ(m_player->getItemUse(5), ITEM_USE_DONE);
    release(kFace);
}

TEST_F(ItemFactoryTest, TheDryerDriesEachDripAndBlowsNoMoreWhenDone) {
    ItemBase* dryer = addTool(4, kHome);
    ASSERT_NE(dryer, nullptr);
    const std::vector<MonsterBase*> drips = addTargets(dryer, 2, 1, "res/spa/monster_shuidi_tou.png");
    // Makes the drip show first; the dryer is done when none shows, so there must be one for it to
    // dry.
    dryer->initMonsterImage(false);
    EXPECT_TRUE(drips[0]->getMonsterVisual()) << "the drips run";
    holdOverFace(dryer);
    EXPECT_FALSE(drips[0]->getMonsterVisual()) << "dried";
    EXPECT_EQ(m_player->getItemUse(4), ITEM_USE_DONE) << "no drip shows any more";
    release(kFace);
    support::runFrames(40);

    press(iconCentre(dryer));
    // Held again after it is done, the tool follows the finger but stays in the dragging state
    // instead of going on to a trigger or a hit.
    dragTo(iconCentre(dryer), kFace, 3);
    EXPECT_EQ(dryer->getState(), ItemBase::TOOL_DRAGGING) << "done, it blows no more";
    release(kFace);
    support::runFrames(40);

    // The same call that showed the drips at first also takes the use from done back to none, so
    // the dryer can be played again.
    dryer->initMonsterImage(false);
    EXPECT_EQ(m_player->getItemUse(4), ITEM_USE_NONE) << "the drips run again and the dryer starts over";
    EXPECT_TRUE(drips[0]->getMonsterVisual());
}
