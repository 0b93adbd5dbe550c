// The animation files of the Ani table, as built into the assets folder: each loads as a layout whose
// timeline holds the animation the record names, and the tool gestures show their tool in "Image_1"; the
// rooms' light rays and the spa's particle effects load with their pictures.
#include "Entity/AniList.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/ItemList.h"
#include "Entity/JsonReader.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/core/FileSystem.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/GlTestFixture.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Timeline.h"
#include "support/LogCapture.h"
#include "support/StageReset.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Loads the animation and item tables from the built assets before each test. It builds on the GL
// fixture because the layouts and effects load pictures.
class ContentAnimations : public engine::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        const char* assets = std::getenv("MAKEOVER_ASSETS");
        // Stops here without the variable, since there is no fallback folder and the tables could
        // not be read.
        ASSERT_NE(assets, nullptr);
        engine::FileSystem::instance().setSearchPaths({assets});
        // Purged after the search path is set and before the tables are read, so no JSON cached by
        // an earlier test stands in for the built files.
        JsonReader::instance()->purgeAll();
        m_animations.init(ConfigDataCenter::instance()->animation());
        m_items.init(ConfigDataCenter::instance()->item());
    }
    void TearDown() override {
        JsonReader::instance()->purgeAll();
        GlTest::TearDown();
    }

    AniList m_animations;
    ItemList m_items;
};

TEST_F(ContentAnimations, EveryRecordLoadsWithItsAnimation) {
    // An empty table would let the loop below pass without checking a single record.
    ASSERT_FALSE(m_animations.getRecords().empty());
    for (const auto& [id, record] : m_animations.getRecords()) {
        engine::ui::Widget* root = engine::ui::LayoutLoader::loadNodeTree(record->m_filePath);
        EXPECT_NE(root, nullptr) << "animation " << id << ": " << record->m_filePath;
        engine::ui::Timeline* timeline = engine::ui::LayoutLoader::loadTimeline(record->m_filePath);
        // Ends the test on null, as the next line uses the timeline; a missing root is only
        // reported, so the timeline is still tried.
        ASSERT_NE(timeline, nullptr) << "animation " << id;
        EXPECT_TRUE(timeline->hasAnimation(record->m_aniName)) << "animation " << id << ": " << record->m_aniName;
    }
    EXPECT_NE(m_animations.getAniByID(76), nullptr) << "the hair-rinse animation of tools 1 and 3";
}

// Ties the two tables together: the animation id of a tool must lead to a record, and the record's
// file to a layout with the node that shows the tool. Hitting and touching have to name the same
// animation.
TEST_F(ContentAnimations, EveryToolGestureShowsItsTool) {
    for (const auto& [id, tool] : m_items.getRecords()) {
        const int hit = tool->getAniID(ITEM_ANI_HIT);
        // An id of 0 means the tool has no gesture, so there is nothing to look up.
        if (hit == 0) {
            continue;
        }
        const Ani* record = m_animations.getAniByID(hit);
        ASSERT_NE(record, nullptr) << "tool " << id << " names animation " << hit;
        EXPECT_EQ(tool->getAniID(ITEM_ANI_TOUCH), hit) << "tool " << id;
        engine::ui::Widget* root = engine::ui::LayoutLoader::loadNodeTree(record->m_filePath);
        ASSERT_NE(root, nullptr) << "tool " << id;
        EXPECT_NE(engine::ui::findNode(root, "Image_1"), nullptr) << "tool " << id;
    }
}

TEST_F(ContentAnimations, LightRaysLoopTheirAnimation) {
    // Capturing starts before the node is created, so messages from loading count as well as those
    // from playing.
    support::LogCapture log;
    engine::SkeletonNode* rays =
        engine::SkeletonNode::create("res/home/fengmian_guang.json", "res/home/fengmian_guang.atlas");
    ASSERT_NE(rays, nullptr);
    ASSERT_TRUE(rays->setAnimation(0, "animation", true));
    // With loops of 4 s this lands 1.5 s into the third one, so the animation has wrapped round
    // twice.
    rays->update(9.5f); // past two loops of 4 s
    EXPECT_EQ(rays->getCurrentAnimationName(0), "animation");
    // The message after the check is evaluated only when the check fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(ContentAnimations, SpaEffectsLoadWithTheirPictures) {
    for (const char* effect : {"res/spa/effect_faceclean_star.plist", "res/spa/effect_paopao.plist",
                               "res/spa/effect_shuihua.plist", "res/spa/effect_zhengqi.plist"}) {
        // A new capture for each effect keeps the messages of one from counting against the next.
        // The log is checked besides the pointer so that a complaint about an effect that was
        // still created also fails the test.
        support::LogCapture log;
        EXPECT_NE(engine::ParticleEmitter::create(effect), nullptr) << effect;
        EXPECT_FALSE(log.contains("PARTICLE:")) << effect << ": " << (log.lines().empty() ? "" : log.lines().front());
    }
}

} // namespace
