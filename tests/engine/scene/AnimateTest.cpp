/*
 * Runs Animate actions on a sprite in a live stage and records which frame it shows after each
 * step. The steps are 1/60 s, so the tests compare whole sequences with frame counts worked out
 * from the animation's delays. Looping, restoring the original frame, stopping early and targets
 * that are not sprites are covered. The last test deals with AnimationCache alone.
 */
#include "engine/actions/Animate.h"

#include "engine/actions/RepeatForever.h"
#include "engine/core/Stage.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/GlTestFixture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"
#include "support/StageReset.h"

#include <vector>

namespace engine::test {
namespace {

class AnimateTest : public GlTest {
protected:
    // Frames are told apart by identity, so the texture can be blank. The sprite must be in the
    // started scene for its actions to advance, and it begins on frame 3, which threeFrames never
    // uses, so a restored original is easy to recognise.
    void SetUp() override {
        GlTest::SetUp();
        const uint8_t pixels[4 * 4 * 4] = {};
        Texture2D* texture = Texture2D::create(pixels, 4, 4, true);
        for (int i = 0; i < 4; ++i) {
            m_frames.push_back(SpriteFrame::create(texture, Rect(static_cast<float>(i), 0, 1, 1)));
        }
        Scene* scene = Scene::create();
        Stage::instance().start(scene);
        m_sprite = Sprite::createWithSpriteFrame(m_frames[3]); // the original frame
        scene->addChild(m_sprite);
    }

    // Index in m_frames of the frame the sprite shows.
    int shown() const {
        // Compares pointers; -1 means the sprite shows none of the fixture's frames.
        for (std::size_t i = 0; i < m_frames.size(); ++i) {
            if (m_sprite->getSpriteFrame() == m_frames[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // The frame shown after each of `count` frames at 60 per second.
    std::vector<int> play(int count) {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            // The sample is taken after the step, so entry 0 is the state at 1/60 s and the state
            // at time zero is not recorded.
            support::runFrames(1);
            seen.push_back(shown());
        }
        return seen;
    }
    Animation* threeFrames(unsigned loops = 1) {
        return Animation::create({m_frames[0], m_frames[1], m_frames[2]}, 0.1f, loops);
    }
    // `count` copies of each value in turn.
    static std::vector<int> runs(std::initializer_list<std::pair<int, int>> parts) {
        std::vector<int> all;
        for (auto [value, count] : parts) {
            all.insert(all.end(), static_cast<std::size_t>(count), value);
        }
        return all;
    }

    std::vector<SpriteFrame*> m_frames;
    Sprite* m_sprite = nullptr;
};

TEST_F(AnimateTest, FramesChangeOnTheirFramesAndTheLastStays) {
    m_sprite->runAction(Animate::create(threeFrames()));
    EXPECT_EQ(shown(), 0) << "the first frame shows at once";
    // 0.1 s per frame: frame 1 from the 6th step, frame 2 from the 12th, the end on the 18th.
    EXPECT_EQ(play(24), runs({{0, 5}, {1, 6}, {2, 13}}));
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, EndsExactlyOnItsLastFrame) {
    m_sprite->runAction(Animate::create(threeFrames()));
    // 3 · 0.1 s is 18 steps, so the action must still run after 17.
    support::runFrames(17);
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 1u);
    support::runFrames(1);
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameAtTheEndAndWhenStopped) {
    const RefPtr<Animation> animation = threeFrames(); // outlives the first run for the second
    animation->setRestoreOriginalFrame(true);
    m_sprite->runAction(Animate::create(animation.get()));
    // The 18th step ends the action and puts frame 3 back within the same step.
    EXPECT_EQ(play(18), runs({{0, 5}, {1, 6}, {2, 6}, {3, 1}}));

    Action* action = m_sprite->runAction(Animate::create(animation.get()));
    // 8 steps are 0.13 s, in the middle of frame 1, so the stop comes well before the natural end.
    support::runFrames(8);
    EXPECT_EQ(shown(), 1);
    m_sprite->stopAction(action);
    EXPECT_EQ(shown(), 3);
}

// One unit is 0.05 s or 3 steps, so frame 0 with two units lasts 6. The second loop ends on step
// 18, and the last two samples show its final frame staying.
TEST_F(AnimateTest, LoopsStartOverAndUnitsLengthenFrames) {
    Animation* animation = Animation::create({}, 0.05f, 2);
    animation->addSpriteFrame(m_frames[0], 2);
    animation->addSpriteFrame(m_frames[1]);
    EXPECT_EQ(animation->getTotalUnits(), 3.0f);
    m_sprite->runAction(Animate::create(animation));
    // 0.1 s of frame 0, 0.05 s of frame 1, twice.
    EXPECT_EQ(play(20), runs({{0, 5}, {1, 3}, {0, 6}, {1, 6}}));
}

TEST_F(AnimateTest, RepeatingForeverKeepsCycling) {
    m_sprite->runAction(RepeatForever::create(Animate::create(threeFrames())));
    // Each cycle is 18 steps with no pause at the seam: samples 18 and 36 already show frame 0
    // again.
    EXPECT_EQ(play(36), runs({{0, 5}, {1, 6}, {2, 6}, {0, 6}, {1, 6}, {2, 6}, {0, 1}}));
}

TEST_F(AnimateTest, TargetThatIsNotASpriteIsLoggedAndLeftAlone) {
    support::LogCapture log;
    Node* node = Node::create();
    // The name is there to be found in the log line.
    node->setName("plain");
    m_sprite->getParent()->addChild(node);
    node->runAction(Animate::create(threeFrames()));
    // 20 steps go past the 18 of the animation, so start, updates and end are all run on the wrong
    // kind of target.
    support::runFrames(20);
    EXPECT_TRUE(log.contains("plain"));
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimateTest, CacheKeepsAnimationsByName) {
    support::LogCapture log;
    AnimationCache& cache = AnimationCache::instance();
    Animation* animation = Animation::create({m_frames[0], nullptr, m_frames[1]}, 0.1f);
    EXPECT_EQ(animation->getFrames().size(), 2u) << "null frames are skipped";
    // Two remaining frames of 0.1 s; the skipped null adds no time.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
    cache.add("walk", animation);
    EXPECT_TRUE(cache.has("walk"));
    EXPECT_EQ(cache.get("walk"), animation);
    cache.remove("walk");
    // Removing a name that is already gone must do no harm.
    cache.remove("walk");
    EXPECT_EQ(cache.get("walk"), nullptr);
    EXPECT_TRUE(log.contains("walk"));
}

} // namespace
} // namespace engine::test
