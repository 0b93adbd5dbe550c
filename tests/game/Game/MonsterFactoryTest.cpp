/*
 * Checks that the factory builds the right class for each target type, and that each class answers
 * its own hit processes. A target is built from a record, hit with a process id and given frames
 * to react; then its picture, visual flag, state and remaining hits are read. The flag tells
 * whether the thing is on the customer at the moment, while the state remembers that it has once
 * been treated and does not fall back. One table covers the plain hit sequences. The later tests
 * take up what depends on timing, touch, image changes or the player's record.
 */
#include "GUI/Game/Monster/MonsterFactory.h"

#include "RoomsFixture.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/ui/ImageView.h"

#include <functional>
#include <optional>

namespace {

using rooms::TargetSetup;

constexpr engine::Vec2 kFace{320.0f, 560.0f};
// The item whose use is set to done by the last wipe of a stain. The hits in these tests come from
// a tool of type 12, so the result is recorded under another item than the one that hits.
constexpr int kWipeTool = 8;

class MonsterFactoryTest : public rooms::RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        m_tool = addTool(12, {100.0f, 100.0f});
        ASSERT_NE(m_tool, nullptr);
    }

    // Builds a target at the face that is tied to the tool. With visible false the picture is
    // hidden after the build, as the starting state for kinds that appear when they are hit.
    // Returns null if the factory refuses the type.
    MonsterBase* addKind(int type, int doneNum, const std::string& picture, bool visible = true) {
        TargetSetup setup;
        setup.type = type;
        setup.doneNum = doneNum;
        setup.pos = kFace;
        setup.picture = picture;
        MonsterBase* target = addTarget(setup, {m_tool});
        if (target && !visible) {
            target->getPicture()->setVisible(false);
        }
        return target;
    }

    ItemBase* m_tool = nullptr;
};

// A null target gives false, and a class derived from Kind would count as Kind too.
template <class Kind> bool is(MonsterBase* target) {
    return dynamic_cast<Kind*>(target) != nullptr;
}

} // namespace

TEST_F(MonsterFactoryTest, BuildsTheKindOfEachTargetType) {
    struct Case {
        std::vector<int> types;
        const char* kind;
        std::function<bool(MonsterBase*)> isKind;
    };
    // Together the rows name each type from 0 to 37 once, so a new target type needs a place in
    // one of them.
    const Case cases[] = {
        {{0, 5}, "foam", is<MonsterPaomo>},
        {{1, 4, 10, 19, 20, 21, 22, 23, 24, 25, 26}, "painting", is<MonsterShader>},
        {{2}, "wet hair", is<MonsterChuifengji>},
        {{6}, "stain", is<MonsterShuizi>},
        {{7}, "drops", is<MonsterShuidi>},
        {{8}, "pimple", is<MonsterDouDou>},
        {{11}, "patch", is<MonsterTiepian>},
        {{13}, "eye bag", is<MonsterYandai>},
        {{17, 18, 27, 28, 29, 30, 31, 33, 34, 35, 36, 37}, "garment", is<MonsterReplace>},
        {{3, 9, 12, 14, 15, 16, 32}, "general", is<MonsterGeneral>},
    };
    for (const Case& c : cases) {
        for (int type : c.types) {
            MonsterBase* target = addKind(type, 1, "res/spa/monster_wuzi.png");
            ASSERT_NE(target, nullptr) << type;
            EXPECT_TRUE(c.isKind(target)) << "type " << type << " is a " << c.kind;
        }
    }
}

// Each kind hit by hit: the process ids it answers, what the picture shows after each, the kind's state
// and visual flag, the hits left. Ids a kind does not list change nothing.
TEST_F(MonsterFactoryTest, EachKindAnswersItsHitsAndShowsThem) {
    // What must hold once the frames of a step have run. The opacity may be off by 1 and the scale
    // by 0.05, and the scale is compared only while the picture should be visible.
    struct Shown {
        bool visible;
        int opacity;
        bool visual;
        int state;
        int remaining;
        float scale = 1.0f;
    };
    // The id is kept as a plain number and cast back when the hit is sent. Forty frames let the
    // usual reaction finish; a step gives its own number to wait longer, as for the foam's pop-in,
    // or to stop in the middle of one.
    struct Step {
        int id;
        Shown shown;
        int frames = 40;
    };
    struct Case {
        const char* name;
        int type;
        int doneNum;
        const char* picture;
        bool startsVisible;
        std::vector<Step> steps;
    };
    // The order of the steps matters, since each starts from what the last one left. A wipe on a
    // dry stain does nothing; once wetted, its two wipes take the opacity from 255 to about 127
    // and then hide it, with the opacity back at 255 for the next showing. A pimple must be
    // squeezed before a wipe counts. It goes on counting below zero, to -1, where the stain stops
    // at 0. Foam and patch are endless and stay at -1 throughout.
    const Case cases[] = {
        {"foam",
         0,
         -1,
         "res/spa/monster_paomo.png",
         false,
         {
             {HIT_PROCESS_WATER, {false, 255, false, 0, -1}},
             {HIT_PROCESS_FOAM, {true, 255, true, 1, -1}, 70},
             {HIT_PROCESS_FOAM, {true, 255, true, 1, -1}},
             {HIT_PROCESS_WATER, {false, 255, false, 1, -1}},
             {HIT_PROCESS_FADE, {false, 255, false, 1, -1}},
         }},
        {"stain",
         6,
         2,
         "res/spa/monster_shuizi.png",
         false,
         {
             {HIT_PROCESS_FADE, {false, 255, false, 0, 2}},
             // Wetted counts as treated, and stays so.
             {HIT_PROCESS_WATER, {true, 255, true, 1, 2}},
             {HIT_PROCESS_FADE, {true, 127, true, 1, 1}},
             {HIT_PROCESS_FADE, {false, 255, false, 1, 0}},
             // Cleared, the stain takes nothing more: no new water, no wipe below zero.
             {HIT_PROCESS_WATER, {false, 255, false, 1, 0}},
             {HIT_PROCESS_FADE, {false, 255, false, 1, 0}},
         }},
        {"drops",
         7,
         1,
         "res/spa/monster_shuidi.png",
         false,
         {
             {HIT_PROCESS_WATER, {true, 255, true, 1, 1, 0.4f}, 10},
             // Wiped while they pop in, before they start to run down.
             {HIT_PROCESS_FADE, {false, 255, false, 1, 0, 1.2f}},
             {HIT_PROCESS_WATER, {false, 255, false, 1, 0, 1.2f}},
             {HIT_PROCESS_FADE, {false, 255, false, 1, 0, 1.2f}},
         }},
        {"pimple",
         8,
         1,
         "res/spa/monster_doudou01.png",
         true,
         {
             {HIT_PROCESS_FADE, {true, 255, false, 0, 1}},
             {HIT_PROCESS_SQUEEZE, {true, 255, false, 1, 1}},
             {HIT_PROCESS_SQUEEZE, {true, 255, false, 1, 1}},
             {HIT_PROCESS_FADE, {true, 0, false, 2, 0}},
             {HIT_PROCESS_FADE, {true, 0, false, 2, -1}},
         }},
        {"patch",
         11,
         -1,
         "res/spa/patch_heart.png",
         false,
         {
             {HIT_PROCESS_EYE_PATCH, {false, 255, false, 0, -1}},
             {HIT_PROCESS_PATCH, {true, 255, true, 1, -1}},
             {HIT_PROCESS_PATCH, {true, 255, true, 1, -1}},
         }},
        {"general",
         9,
         2,
         "res/spa/monster_wuzi.png",
         true,
         {
             {HIT_PROCESS_FOAM, {true, 255, false, 0, 2}},
             {HIT_PROCESS_FADE, {true, 127, false, 0, 1}},
         }},
    };
    for (const Case& c : cases) {
        m_player->setItemUse(kWipeTool, ITEM_USE_NONE);
        // Held by a reference for the whole sequence, so that the checks stay valid even if a hit
        // were to take the target off the customer.
        engine::RefPtr<MonsterBase> target(addKind(c.type, c.doneNum, c.picture, c.startsVisible));
        ASSERT_NE(target, nullptr) << c.name;
        int n = 0;
        for (const Step& step : c.steps) {
            // The trace names the case, the position of the hit and its id, because the same id
            // can occur several times in a row of steps.
            SCOPED_TRACE(std::string(c.name) + " hit " + std::to_string(n++) + " with id " + std::to_string(step.id));
            target->onHitStart(m_tool, static_cast<EGameItemHitProcessId>(step.id), false);
            support::runFrames(step.frames);
            engine::ui::ImageView* picture = target->getPicture();
            EXPECT_EQ(picture->isVisible(), step.shown.visible);
            EXPECT_NEAR(picture->getOpacity(), step.shown.opacity, 1);
            EXPECT_EQ(target->getMonsterVisual(), step.shown.visual);
            EXPECT_EQ(target->getMonsterState(), step.shown.state);
            EXPECT_EQ(target->getRemainingHits(), step.shown.remaining);
            if (step.shown.visible) {
                EXPECT_NEAR(picture->getScaleX(), step.shown.scale, 0.05f);
            }
            // Pop-ins and runs may move the picture, but each reaction has to end with it at the
            // target's origin, or the next showing would start displaced.
            EXPECT_EQ(picture->getPosition(), engine::Vec2{}) << "back in place";
        }
        // Reaching zero hits does not remove these kinds: stain, drops and pimple all get there
        // and keep their parent, so they can still be hit afterwards.
        EXPECT_EQ(target->getParent(), m_customer) << c.name << " stays on the customer";
    }
}

TEST_F(MonsterFactoryTest, TheLastWipeOfAStainFinishesTheTowelOnce) {
    MonsterBase* stain = addKind(6, 2, "res/spa/monster_shuizi.png", false);
    stain->onHitStart(m_tool, HIT_PROCESS_WATER, false);
    support::runFrames(40);
    // The first wipe starts a fade, and the second comes 10 frames into it. If both counted, the
    // remaining hits would be 0 and the towel would be done too early.
    stain->onHitStart(m_tool, HIT_PROCESS_FADE, false);
    support::runFrames(10);
    stain->onHitStart(m_tool, HIT_PROCESS_FADE, false);
    support::runFrames(30);
    EXPECT_EQ(stain->getRemainingHits(), 1) << "a wipe during the fade does not count";
    EXPECT_EQ(m_player->getItemUse(kWipeTool), ITEM_USE_NONE);
    stain->onHitStart(m_tool, HIT_PROCESS_FADE, false);
    support::runFrames(40);
    EXPECT_EQ(m_player->getItemUse(kWipeTool), ITEM_USE_DONE);

    // The player starts the room over: a cleared stain wetted and wiped again never finishes the towel again.
    m_player->setItemUse(kWipeTool, ITEM_USE_NONE);
    // The remaining hits are already 0 here, so neither the water nor the wipe is taken. The item
    // use set back just above must therefore stay as it is.
    stain->onHitStart(m_tool, HIT_PROCESS_WATER, false);
    support::runFrames(40);
    stain->onHitStart(m_tool, HIT_PROCESS_FADE, false);
    support::runFrames(40);
    EXPECT_EQ(m_player->getItemUse(kWipeTool), ITEM_USE_NONE);
    EXPECT_FALSE(stain->getPicture()->isVisible());
}

TEST_F(MonsterFactoryTest, DropsRunDownAndVanishByThemselves) {
    MonsterBase* drops = addKind(7, 1, "res/spa/monster_shuidi.png", false);
    drops->onHitStart(m_tool, HIT_PROCESS_WATER, false);
    // By frame 90 the pop-in is over and the drops are on their way down. In the table above, a
    // wipe at frame 10 still counts; from the moment they run it does not.
    support::runFrames(90);
    EXPECT_TRUE(drops->getPicture()->isVisible());
    EXPECT_LT(drops->getPicture()->getPosition().y, -1.0f) << "running down";
    EXPECT_LT(drops->getPicture()->getOpacity(), 255);
    drops->onHitStart(m_tool, HIT_PROCESS_FADE, false);
    EXPECT_EQ(drops->getRemainingHits(), 1) << "a wipe while they run is ignored";
    // Nothing but time passes here. The drops fade out by themselves without using up a hit, and
    // their picture goes back to the origin, ready to be shown again.
    support::runFrames(100);
    EXPECT_FALSE(drops->getPicture()->isVisible());
    EXPECT_FALSE(drops->getMonsterVisual());
    EXPECT_EQ(drops->getPicture()->getPosition(), engine::Vec2{});
    // Still 1 although the drops are gone: the state says that the place was wetted, not that it
    // is wet now.
    EXPECT_EQ(drops->getMonsterState(), 1);
}

TEST_F(MonsterFactoryTest, FoamWashedDuringItsPopInGoesAtOnce) {
    MonsterBase* foam = addKind(0, -1, "res/spa/monster_paomo.png", false);
    foam->onHitStart(m_tool, HIT_PROCESS_FOAM, false);
    EXPECT_EQ(foam->getLocalZOrder(), 3) << "the record's z-order";
    support::runFrames(10);
    // The water comes while the pop-in is running. The flag drops within the call itself, before
    // any frame has passed, so other code can rely on it at once while the picture is still
    // leaving.
    foam->onHitStart(m_tool, HIT_PROCESS_WATER, false);
    EXPECT_FALSE(foam->getMonsterVisual());
    support::runFrames(10);
    // New foam during the wash raises the flag again although the picture is on its way out. The
    // next wash has to lower it once more, or a hidden picture would be left with its flag set.
    foam->onHitStart(m_tool, HIT_PROCESS_FOAM, false);
    EXPECT_TRUE(foam->getMonsterVisual());
    foam->onHitStart(m_tool, HIT_PROCESS_WATER, false);
    EXPECT_FALSE(foam->getMonsterVisual()) << "the second wash starts nothing but clears the flag";
    support::runFrames(40);
    EXPECT_FALSE(foam->getPicture()->isVisible());
}

TEST_F(MonsterFactoryTest, ATappedPatchPeelsOffAndCanBeLaidAgain) {
    auto* patch = dynamic_cast<MonsterTiepian*>(addKind(11, -1, "res/spa/patch_heart.png", false));
    ASSERT_NE(patch, nullptr);
    // The picture takes touches only once the patch has been laid; before that there is nothing to
    // peel off.
    EXPECT_FALSE(patch->getPicture()->isTouchEnabled());
    patch->onHitStart(m_tool, HIT_PROCESS_PATCH, false);
    ASSERT_TRUE(patch->getPicture()->isTouchEnabled());
    // The picture sits at the patch's own origin, so that origin in world coordinates is a point
    // on it.
    const engine::Vec2 on = patch->convertToWorldSpace({});
    press(on);
    release(on);
    support::runFrames(20);
    EXPECT_LT(patch->getPicture()->getPosition().y, -10.0f) << "it drops away";
    support::runFrames(20);
    EXPECT_FALSE(patch->getPicture()->isVisible());
    EXPECT_FALSE(patch->getMonsterVisual());
    EXPECT_EQ(patch->getMonsterState(), 1) << "laid once, it counts as laid";
    // The peeled patch has dropped below its place, so laying it again has to show it as well as
    // set it back.
    patch->onHitStart(m_tool, HIT_PROCESS_PATCH, false);
    EXPECT_TRUE(patch->getPicture()->isVisible());

    // A new patch picture waits until the one on the face is off.
    patch->ChangeMonsterImage(201);
    EXPECT_EQ(patch->getPicture()->getTextureName(), "res/spa/patch_heart.png");
    support::runFrames(40);
    EXPECT_EQ(patch->getPicture()->getTextureName(), "res/spa/patch_star.png");
    // The change took the old patch off the face, so the new picture is loaded but not laid until
    // the next patch hit.
    EXPECT_FALSE(patch->getMonsterVisual());
    patch->ChangeMonsterImage(200);
    EXPECT_EQ(patch->getPicture()->getTextureName(), "res/spa/patch_heart.png") << "off the face: at once";
}

TEST_F(MonsterFactoryTest, TheEyeMaskLiesFiveSecondsAndTakesTheEyeBagAway) {
    // The flag picks the mask picture of one eye or the other; the timing has to be the same for
    // both.
    for (int flag : {0, 1}) {
        TargetSetup setup;
        setup.type = 13;
        setup.pos = kFace;
        setup.picture = "res/spa/monster_yandai.png";
        setup.flag = flag;
        m_player->setItemUse(12, ITEM_USE_NONE);
        // The bag is removed when the mask is finished, and this reference lets the test ask for
        // its parent after that. A target of another class would make the pointer null and stop at
        // the check below.
        engine::RefPtr<MonsterYandai> bag(dynamic_cast<MonsterYandai*>(addTarget(setup, {m_tool})));
        ASSERT_NE(bag, nullptr);
        ASSERT_NE(bag->getOverlay(), nullptr);
        EXPECT_EQ(bag->getOverlay()->getTextureName(),
                  flag ? "res/spa/spa_daoju_yantiemo_1.png" : "res/spa/spa_daoju_yantiemo.png");
        EXPECT_FALSE(bag->getOverlay()->isVisible());
        bag->onHitStart(m_tool, HIT_PROCESS_EYE_PATCH, false);
        EXPECT_TRUE(bag->getOverlay()->isVisible());
        // Comes while the first mask is lying, and must neither count as another hit nor start the
        // time again.
        bag->onHitStart(m_tool, HIT_PROCESS_EYE_PATCH, false);
        EXPECT_EQ(bag->getRemainingHits(), 0) << "one mask at a time";
        // At 60 frames a second the five seconds are 300 frames. At 290 the bag must still be
        // there, and at 305 it must be gone and the tool done.
        support::runFrames(290);
        EXPECT_EQ(bag->getParent(), m_customer);
        support::runFrames(15);
        EXPECT_EQ(bag->getParent(), nullptr);
        EXPECT_EQ(m_player->getItemUse(12), ITEM_USE_DONE);
    }
}

TEST_F(MonsterFactoryTest, AWetHairDripKeepsRunningUntilDried) {
    MonsterBase* drip = addKind(2, -1, "res/spa/monster_shuidi_tou.png", false);
    drip->onHitStart(m_tool, HIT_PROCESS_DRY, false);
    EXPECT_EQ(drip->getMonsterState(), 0) << "a dry place has nothing to dry";
    // Makes the hair wet without a tool hit; from here on the drip has something to dry.
    drip->RefreshMonster(true);
    EXPECT_TRUE(drip->getMonsterVisual());
    // Seven seconds, so that the drip has to start over by itself and is not just seen on its
    // first run.
    support::runFrames(60 * 7);
    EXPECT_TRUE(drip->getPicture()->isVisible()) << "it keeps coming back";
    EXPECT_GT(drip->getPicture()->getOpacity(), 0);
    drip->onHitStart(m_tool, HIT_PROCESS_DRY, false);
    EXPECT_FALSE(drip->getMonsterVisual());
    EXPECT_FALSE(drip->getPicture()->isVisible());
    EXPECT_EQ(drip->getMonsterState(), 1);
    // The splash is looked for among the children of the target and not of its picture, since the
    // picture is hidden by the drying.
    auto splash = [&] {
        for (engine::Node* child : drip->getChildren()) {
            if (dynamic_cast<engine::SkeletonNode*>(child)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(splash());
    // Long enough both for the splash to play out and for a drip that was not really stopped to
    // show up again.
    support::runFrames(60 * 4);
    EXPECT_FALSE(splash()) << "played once, the splash goes";
    EXPECT_FALSE(drip->getPicture()->isVisible()) << "dried, it stays dry";
}

TEST_F(MonsterFactoryTest, AGarmentChoiceSparklesOnceAndTheSparkleGoes) {
    MonsterBase* top = addKind(29, -1, "res/dress/top_tee_pink.png", false);
    // Counts the emitters under the garment's picture; each comparison adds 1 or 0.
    const auto sparkles = [&] {
        int count = 0;
        for (engine::Node* child : top->getPicture()->getChildren()) {
            count += dynamic_cast<engine::ParticleEmitter*>(child) != nullptr;
        }
        return count;
    };
    // A garment is chosen by its entry number, without a hit. The call shows the hidden picture,
    // changes its texture and writes the item and its slot to the player, all before a frame has
    // run.
    top->ChangeMonsterImage(131);
    EXPECT_TRUE(top->getPicture()->isVisible());
    EXPECT_EQ(top->getPicture()->getTextureName(), "res/dress/top_tee_coral.png");
    EXPECT_EQ(m_player->m_garmentItem, 131);
    EXPECT_EQ(m_player->m_garmentSlot, 37);
    EXPECT_EQ(sparkles(), 1);
    // No frames have passed since the first choice, so its sparkle is still playing and the second
    // is added beside it.
    top->ChangeMonsterImage(132);
    EXPECT_EQ(sparkles(), 2);
    support::runFrames(60 * 5);
    EXPECT_EQ(sparkles(), 0) << "each sparkle leaves when it has finished";
    MonsterBase* dress = addKind(35, -1, "res/dress/dress_party_pink.png", false);
    // The same two player fields take the new choice and lose the top: entry 131 gave slot 37, and
    // entry 141 on a target of type 35 gives slot 42.
    dress->ChangeMonsterImage(141);
    EXPECT_EQ(m_player->m_garmentSlot, 42);
    EXPECT_EQ(m_player->m_garmentItem, 141);
}
