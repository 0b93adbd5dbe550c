/*
 * Checks how GTools turns numbered sprite frames into a cached animation and drops it again.
 * loadFrames puts named frames into the sprite frame cache, addAnimation collects them by prefix
 * and number, and the result is read back from the animation cache. Both caches are shared by the
 * process, so they are emptied after each test.
 */
#include "Sup/GTools.h"

#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/GlTestFixture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/GlDriverPin.h"
#include "support/StageReset.h"

#include <string>

namespace {

// Frame animations built from the sprite frames that are loaded.
class GToolsAnimationTest : public engine::test::GlTest {
protected:
    // The frames refer to a texture made under the GL fixture, so they are released before the
    // base class tears it down.
    void TearDown() override {
        engine::SpriteFrameCache::instance().clear();
        engine::AnimationCache::instance().clear();
        GlTest::TearDown();
    }

    // All the names share one 8 x 8 texture, since the tests look only at which names exist.
    void loadFrames(std::initializer_list<const char*> names) {
        engine::Texture2D* texture = engine::TextureCache::instance().add("test/frames.png", solidImage(8, 8, {}));
        for (const char* name : names) {
            engine::SpriteFrameCache::instance().addFrame(name, engine::SpriteFrame::create(texture, {0, 0, 8, 8}));
        }
    }
};

} // namespace

TEST_F(GToolsAnimationTest, FramesUpToTheFirstMissingOneMakeTheAnimation) {
    loadFrames({"star01.png", "star02.png", "star04.png"});
    struct Case {
        int count;
        size_t frames;
    };
    // Frames 1 to count - 1 are wanted; star03.png is missing, so star04.png is never reached.
    const Case cases[] = {{2, 1}, {3, 2}, {4, 2}, {6, 2}};
    for (const Case& c : cases) {
        // Each round stores under the same name, so the lookup below must give the newest
        // animation: one frame for count 2, then two for count 3.
        ASSERT_TRUE(GTools::addAnimation("star", "twinkle", c.count)) << c.count;
        engine::Animation* animation = engine::AnimationCache::instance().get("twinkle");
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->getFrames().size(), c.frames) << c.count;
        // Each frame lasts 0.1 s, so two frames make 0.2 s.
        EXPECT_FLOAT_EQ(animation->getDuration(), 0.1f * static_cast<float>(c.frames));
        EXPECT_EQ(animation->getLoops(), 1u);
    }
}

TEST_F(GToolsAnimationTest, NoFrameMakesNoAnimation) {
    loadFrames({"star01.png"});
    // No frame has the prefix "walk", so the search ends at its first number.
    EXPECT_FALSE(GTools::addAnimation("walk", "walk", 4));
    // The count is exclusive: 1 asks for no frame at all, even though star01.png is loaded.
    EXPECT_FALSE(GTools::addAnimation("star", "star", 1));
    EXPECT_FALSE(engine::AnimationCache::instance().has("walk"));
    EXPECT_FALSE(engine::AnimationCache::instance().has("star"));
}

TEST_F(GToolsAnimationTest, RemoveAnimationDropsOnlyTheNamedOne) {
    loadFrames({"star01.png"});
    ASSERT_TRUE(GTools::addAnimation("star", "a", 2));
    ASSERT_TRUE(GTools::addAnimation("star", "b", 2));
    GTools::removeAnimation("a");
    // Removing a name that the cache does not hold must leave the others alone.
    GTools::removeAnimation("never-added");
    EXPECT_FALSE(engine::AnimationCache::instance().has("a"));
    EXPECT_TRUE(engine::AnimationCache::instance().has("b"));
}
