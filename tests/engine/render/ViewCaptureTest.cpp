/*
 * Draws a red layer through the view and reads the frame back, once by way of the running stage
 * and once directly. Pixels on either side of the layer's edges show its exact extent.
 */
#include "engine/platform/View.h"

#include "GlTestFixture.h"
#include "engine/core/Stage.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "support/StageReset.h"

namespace engine::test {
namespace {

constexpr Color4B Black{0, 0, 0, 255};

class ViewCaptureTest : public GlTest {
protected:
    void TearDown() override {
        // The stage outlives the test, so the drawer is unset before the fixture's view goes away.
        Stage::instance().setFrameDrawer({});
        GlTest::TearDown();
    }
};

TEST_F(ViewCaptureTest, LastFrameOfTheStageCanBeReadBack) {
    Scene* scene = Scene::create();
    ColorLayer* layer = ColorLayer::create(Red, 100, 50);
    layer->setPosition({10, 20});
    scene->addChild(layer);
    Stage::instance().start(scene);
    view().attachTo(Stage::instance());
    support::runFrames(1);
    const Image frame = view().captureFrame();
    ASSERT_EQ(frame.getWidth(), 640);
    ASSERT_EQ(frame.getHeight(), 960);
    EXPECT_TRUE(frame.isPremultiplied());
    EXPECT_EQ(pixelUp(frame, 10, 20), Red);
    // The layer covers x 10 to 109 and y 20 to 69, so this is its last pixel.
    EXPECT_EQ(pixelUp(frame, 109, 69), Red);
    EXPECT_EQ(pixelUp(frame, 110, 69), Black);
    EXPECT_EQ(pixelUp(frame, 300, 500), Black);
}

// 320 × 480 over 640 × 960 doubles everything: the layer covers x 20 to 219 and y 40 to 139.
TEST_F(ViewCaptureTest, DesignAreaIsStretchedOverTheFrame) {
    view().setDesignResolution({320, 480});
    ColorLayer* layer = ColorLayer::create(Red, 100, 50);
    layer->setPosition({10, 20});
    view().drawScene(*layer);
    view().present();
    const Image frame = view().captureFrame();
    EXPECT_EQ(pixelUp(frame, 20, 40), Red);
    EXPECT_EQ(pixelUp(frame, 219, 139), Red);
    EXPECT_EQ(pixelUp(frame, 220, 139), Black);
    EXPECT_EQ(pixelUp(frame, 219, 140), Black);
}

} // namespace
} // namespace engine::test
