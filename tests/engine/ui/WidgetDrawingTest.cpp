#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

constexpr Color4B Empty{0, 0, 0, 0};
constexpr Color4B Red{255, 0, 0, 255};
constexpr Color4B Blue{0, 0, 255, 255};

class WidgetDrawingTest : public ui_test::UiTest {
protected:
    static Image drawn(Node& node) {
        node.visit(renderer(), AffineTransform::identity());
        return captureScreen();
    }
    // A red picture stretched over a box with its lower-left corner at `origin`.
    static ImageView* redBox(Vec2 origin, Size size) {
        ImageView* image = ImageView::create("red.png");
        image->setAnchorPoint({0, 0});
        image->setPosition(origin);
        image->setContentSize(size);
        return image;
    }
};

TEST_F(WidgetDrawingTest, PictureStretchesOverTheContentBox) {
    ImageView* image = redBox({100, 100}, {200, 100});
    const Image screen = drawn(*image);
    EXPECT_EQ(pixelUp(screen, 105, 105), Red);
    EXPECT_EQ(pixelUp(screen, 295, 195), Red);
    EXPECT_EQ(pixelUp(screen, 305, 150), Empty);
    EXPECT_EQ(pixelUp(screen, 150, 205), Empty);
}

TEST_F(WidgetDrawingTest, LoadingBarShowsItsPercentFromEitherSide) {
    for (auto direction : {LoadingBar::Direction::LeftToRight, LoadingBar::Direction::RightToLeft}) {
        renderer().clear({0, 0, 0, 0});
        LoadingBar* bar = LoadingBar::create();
        bar->loadTexture("red.png");
        bar->setAnchorPoint({0, 0});
        bar->setPosition(100, 100);
        bar->setContentSize({100, 20});
        bar->setDirection(direction);
        bar->setPercent(30);
        const Image screen = drawn(*bar);
        const bool fromLeft = direction == LoadingBar::Direction::LeftToRight;
        EXPECT_EQ(pixelUp(screen, 110, 110), fromLeft ? Red : Empty);
        EXPECT_EQ(pixelUp(screen, 150, 110), Empty);
        EXPECT_EQ(pixelUp(screen, 190, 110), fromLeft ? Empty : Red);
    }
}

TEST_F(WidgetDrawingTest, ClippingPanelCutsItsChildrenAtItsEdges) {
    for (bool clipping : {true, false}) {
        renderer().clear({0, 0, 0, 0});
        Layout* panel = Layout::create();
        panel->setPosition(200, 200);
        panel->setContentSize({50, 50});
        panel->setClippingEnabled(clipping);
        panel->addChild(redBox({0, 0}, {100, 100}));
        const Image screen = drawn(*panel);
        EXPECT_EQ(pixelUp(screen, 220, 220), Red);
        EXPECT_EQ(pixelUp(screen, 270, 220), clipping ? Empty : Red);
        EXPECT_EQ(pixelUp(screen, 220, 270), clipping ? Empty : Red);
    }
}

TEST_F(WidgetDrawingTest, PanelBackgroundFillsItsBox) {
    Layout* panel = Layout::create();
    panel->setPosition(300, 300);
    panel->setContentSize({30, 30});
    panel->setBackgroundColor({0, 0, 255});
    const Image screen = drawn(*panel);
    EXPECT_EQ(pixelUp(screen, 310, 310), Blue);
    EXPECT_EQ(pixelUp(screen, 340, 310), Empty);
}

TEST_F(WidgetDrawingTest, DisabledButtonDrawsItsDisabledPicture) {
    Button* button = Button::create();
    button->loadTextureNormal("red.png");
    button->loadTextureDisabled("blue.png");
    button->setPosition(100, 100); // 40 × 20 around its centre
    EXPECT_EQ(pixelUp(drawn(*button), 100, 100), Red);
    renderer().clear({0, 0, 0, 0});
    button->setEnabled(false);
    EXPECT_EQ(pixelUp(drawn(*button), 100, 100), Blue);
}

} // namespace
