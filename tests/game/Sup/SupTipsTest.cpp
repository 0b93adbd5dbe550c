/*
 * Checks the hint images that SupTips makes and the endless motion they carry. SetUp loads the
 * hand's sprite frame and starts a scene; a test then adds a hint to the scene, places it and
 * steps frames. The motion runs from the place the hint has when the frames begin, so it is
 * positioned before the first one.
 */
#include "Sup/SupTips.h"

#include "engine/render/GlTestFixture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "support/GlDriverPin.h"
#include "support/Matchers.h"
#include "support/StageReset.h"

using support::IsNear;

namespace {

// The hand's frame loaded, and a running scene for its motion.
class SupTipsTest : public engine::test::GlTest {
protected:
    void SetUp() override {
        // The GL fixture comes first, since the texture below is made with it.
        GlTest::SetUp();
        engine::Texture2D* texture = engine::TextureCache::instance().add("test/hand.png", solidImage(8, 8, {}));
        engine::SpriteFrameCache::instance().addFrame("ani_tip_shou.png",
                                                      engine::SpriteFrame::create(texture, {0, 0, 8, 8}));
        m_scene = engine::Scene::create();
        engine::Stage::instance().start(m_scene);
    }
    void TearDown() override {
        // The frame is dropped while the GL fixture of the base class is still up.
        engine::SpriteFrameCache::instance().clear();
        GlTest::TearDown();
    }

    engine::ui::ImageView* hand(sup::ETipsType type, int distance) {
        engine::ui::ImageView* tip = sup::SupTips::ShowHandTips(type, distance);
        EXPECT_NE(tip, nullptr);
        m_scene->addChild(tip);
        // The motion is already attached to the hint, but no frame has run yet, so (100, 100)
        // becomes its starting point.
        tip->setPosition(100, 100);
        return tip;
    }

    engine::Scene* m_scene = nullptr;
};

} // namespace

TEST_F(SupTipsTest, HandGoesOutByTheDistanceAndBackForever) {
    const std::pair<sup::ETipsType, engine::Vec2> cases[] = {
        {sup::TIPS_MOVE_RIGHT, {200, 100}},
        {sup::TIPS_MOVE_LEFT, {0, 100}},
        {sup::TIPS_MOVE_DOWN, {100, 0}},
        {sup::TIPS_STILL, {100, 100}},
    };
    for (const auto& [type, out] : cases) {
        engine::ui::ImageView* tip = hand(type, 100); // 0.2 s each way
        // 0.2 s is 12 frames. Three stretches check the way out, the way back and the start of the
        // next round, which shows the repeat.
        support::runFrames(12);
        // y points up, so the hint that moves down goes from 100 to 0. The still one must stay at
        // its place throughout.
        EXPECT_THAT(tip->getPosition(), IsNear(out, 0.01f)) << type;
        support::runFrames(12);
        EXPECT_THAT(tip->getPosition(), IsNear(engine::Vec2(100, 100), 0.01f)) << type;
        support::runFrames(12);
        EXPECT_THAT(tip->getPosition(), IsNear(out, 0.01f)) << type;
    }
}

TEST_F(SupTipsTest, PressPushesFromTheTopLeftCornerWhileGrowing) {
    engine::ui::ImageView* tip = sup::SupTips::ShowArrowsTips(sup::TIPS_PRESS, 0);
    m_scene->addChild(tip);
    tip->setPosition(100, 100);
    // The anchor (0, 1) is the top left corner, so the image grows to the right and downwards from
    // it.
    EXPECT_THAT(tip->getAnchorPoint(), IsNear(engine::Vec2(0, 1)));
    // In 15 frames the hint moves by 20 to the right and up and grows to 1.2; the next 15 undo
    // both.
    support::runFrames(15);
    EXPECT_THAT(tip->getPosition(), IsNear(engine::Vec2(120, 120), 0.01f));
    EXPECT_NEAR(tip->getScaleX(), 1.2f, 1e-4f);
    support::runFrames(15);
    EXPECT_THAT(tip->getPosition(), IsNear(engine::Vec2(100, 100), 0.01f));
    EXPECT_NEAR(tip->getScaleX(), 1.0f, 1e-4f);
}

TEST_F(SupTipsTest, WithoutTheHandsFrameThereIsNoHint) {
    // SetUp loaded the frame, so it is taken out again here. The caller then gets a null pointer
    // and has to check for it before adding the hint to a scene.
    engine::SpriteFrameCache::instance().clear();
    EXPECT_EQ(sup::SupTips::ShowHandTips(sup::TIPS_MOVE_RIGHT, 50), nullptr);
}
