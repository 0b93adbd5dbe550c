// The fishing and find-the-cat content as built into the assets folder, in both language folders: the
// sheets hold every frame the games name, and the box armature plays its movements so that the cat shows
// only when it should.
#include "MiniGame/Box.h"
#include "MiniGame/Fish.h"

#include "engine/anim/ArmatureLibrary.h"
#include "engine/core/FileSystem.h"
#include "engine/render/GlTestFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Widget.h"
#include "support/StageReset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The parameter is a language folder with its trailing slash, because paths are made by simply
// joining it and a file name. Each test therefore runs on one language's files at a time.
class ContentMiniGames : public engine::test::GlTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // The assets folder comes from the environment. If the variable is not set, the assertion
        // ends SetUp and GoogleTest skips the test body, though TearDown still runs.
        const char* assets = std::getenv("MAKEOVER_ASSETS");
        ASSERT_NE(assets, nullptr);
        engine::FileSystem::instance().setSearchPaths({assets});
    }
    void TearDown() override {
        // The library and the frame cache are shared by the whole process, and both languages use
        // the same armature and frame names. What one run left behind could stand in for something
        // the next folder lacks. This also runs after the fishing test, which loads no armature.
        engine::ArmatureLibrary::instance().unloadFile(folder() + "FindCat/FindCatAni.json");
        engine::SpriteFrameCache::instance().clear();
        GlTest::TearDown();
    }
    [[nodiscard]] static std::string folder() { return GetParam(); }
    // ASSERT needs a function that returns void, and a failure leaves this helper but not the test
    // that called it. The test goes on to its own null check on the box.
    static void loadFindCat() {
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSheet(folder() + "FindCat/FindCatAni.plist"));
        ASSERT_TRUE(engine::ArmatureLibrary::instance().loadFile(folder() + "FindCat/FindCatAni.json"));
    }
    // The cat counts as shown while its slot has an attachment. The slot itself has to exist, as
    // its result is used without a check.
    static bool catShows(const Box& box) { return box.findSlot("cat")->attachment != nullptr; }
};

} // namespace

TEST_P(ContentMiniGames, FishingSheetHoldsEveryFrameTheGameNames) {
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSheet(folder() + "Fishing/Fishing.plist"));
    // Walks the ids from 0 up to FISH_COUNT, which relies on the enum being numbered without gaps
    // and on FISH_COUNT being its end.
    for (int id = 0; id < FISH_COUNT; ++id) {
        const _FishData& data = Fish::getData(static_cast<FISH_ID>(id));
        engine::RefPtr<Fish> fish(Fish::create(data.frame, data.id));
        ASSERT_NE(fish.get(), nullptr) << data.frame;
        // Compares the id the fish reports with the one in its data row.
        EXPECT_EQ(fish->getId(), data.id);
        // The sea leaves room for every fish to swim clear of its neighbour.
        EXPECT_LT(fish->getContentSize().height, 200.0f) << data.frame;
    }
    // Frames that no row of the fish data is asked for here: the boat, the hook and the effects.
    // They are looked up by name, so a frame renamed in the sheet shows up in the message.
    for (const char* frame : {"fishing_ani_chuang.png", "fishing_ani_hook.png", "fish_attack_effect.png",
                              "fish_add_5s.png", "fish_add_10s.png", "fish_sub_5s.png", "fish_sub_10s.png",
                              "fish_ani_zengyi_01.png", "fish_ani_jianyi_01.png"}) {
        EXPECT_TRUE(engine::SpriteFrameCache::instance().hasFrame(frame)) << frame;
    }
}

TEST_P(ContentMiniGames, LayoutsCarryTheNodesTheGamesLookUp) {
    // The sheet is in the cache before the layouts are read. That it loads at all is asserted in
    // the test above.
    engine::SpriteFrameCache::instance().addSheet(folder() + "Fishing/Fishing.plist");
    struct Layout {
        const char* file;
        std::vector<const char*> nodes;
    };
    const Layout layouts[] = {
        {"Mini_Game_Fishing.json",
         {"Panel_Top", "Img_Bar_Bg", "Button_Pause", "Image_Sea", "Image_Sky", "Label_Target", "Label_Time",
          "Label_Coin"}},
        {"Mini_Game_FindCat.json",
         {"Panel_Game", "Panel_Top", "Img_Bar_Bg", "Button_Pause", "Image_Bg", "Label_Target", "Label_Round",
          "Label_Coin"}},
    };
    for (const Layout& layout : layouts) {
        engine::RefPtr<engine::ui::Widget> root(engine::ui::LayoutLoader::loadNodeTree(folder() + layout.file));
        ASSERT_NE(root.get(), nullptr) << layout.file;
        for (const char* name : layout.nodes) {
            // Looks for a plain Node, so this checks that the name is present and not which kind
            // of widget it is.
            EXPECT_NE(engine::ui::findNode<engine::Node>(root.get(), name), nullptr) << layout.file << ": " << name;
        }
    }
}

TEST_P(ContentMiniGames, BoxMovementsShowTheCatOnlyWhenTheyShould) {
    loadFindCat();
    // The box is created in the cat state, yet before any movement is played the cat has to be
    // hidden, as the check below demands.
    engine::RefPtr<Box> box(Box::create("FindCatAni", BOX_STATE_CAT));
    ASSERT_NE(box.get(), nullptr);
    EXPECT_EQ(box->getState(), BOX_STATE_CAT);
    // Asserted first, because the table below picks its movements by index.
    ASSERT_GE(box->getMovementCount(), 7);
    // The box stands on its middle, so its collision rectangle is its picture.
    EXPECT_NEAR(box->getAnchorPoint().x, 0.5f, 0.05f);
    // Looser than the horizontal check: 0.35 to 0.65 passes here, 0.45 to 0.55 there.
    EXPECT_NEAR(box->getAnchorPoint().y, 0.5f, 0.15f);
    EXPECT_FALSE(catShows(*box)) << "a closed box hides the cat";

    // catWhilePlaying means the cat shows in at least one frame, not throughout. catAtTheEnd is
    // what the last frame leaves on screen, so a peek is true and then false.
    struct Movement {
        int index;
        bool catWhilePlaying;
        bool catAtTheEnd;
    };
    // The cat peeks out at the start of a round and must be gone again before the boxes swap.
    const Movement movements[] = {{Box::MOVEMENT_REST_CAT, true, false},
                                  {Box::MOVEMENT_REST_EMPTY, false, false},
                                  {Box::MOVEMENT_OPEN_CAT, true, true},
                                  {Box::MOVEMENT_OPEN_EMPTY, false, false},
                                  {Box::MOVEMENT_OPEN_WRONG, false, false}};
    for (const Movement& m : movements) {
        bool finished = false;
        // The listener refers to this pass's "finished", so a new one is set before the next
        // movement plays. The flag stays set once raised, and a later event of another kind cannot
        // clear it.
        box->setMovementListener(
            [&](engine::ArmatureNode&, engine::ArmatureNode::MovementEvent event, const std::string&) {
                finished = finished || event == engine::ArmatureNode::MovementEvent::Finished;
            });
        ASSERT_TRUE(box->play(m.index)) << m.index;
        bool catSeen = false;
        // Stops at the end of the movement or after 180 frames, which the message counts as 3 s.
        // The limit keeps a movement that loops from running forever; it then fails the check on
        // "finished".
        for (int frame = 0; frame < 180 && !finished; ++frame) {
            box->update(support::FrameStep);
            // Looks after each step, including the one that ends the movement, so even a single
            // frame with a cat in an empty box is caught.
            catSeen = catSeen || catShows(*box);
        }
        EXPECT_TRUE(finished) << "movement " << m.index << " plays once and ends within 3 s";
        EXPECT_EQ(catSeen, m.catWhilePlaying) << "movement " << m.index;
        EXPECT_EQ(catShows(*box), m.catAtTheEnd) << "movement " << m.index;
    }
}

// Runs each of the three tests on both folders, six runs in all.
INSTANTIATE_TEST_SUITE_P(Languages, ContentMiniGames, ::testing::Values("Minigames_en/", "Minigames_ch/"));
