/*
 * Checks the look of UIMask, dark or clear, and that it keeps touches from whatever lies below it.
 * The touch test lays a clear mask over a button, taps, removes the mask and taps again.
 */
#include "GUI/Form/UIMask.h"

#include "support/GameTest.h"

#include "engine/ui/Widget.h"

namespace {

class UIMaskTest : public support::GameTest {};

} // namespace

TEST_F(UIMaskTest, DarkOrClearAndKeepsItsNumber) {
    UIMask* dark = UIMask::create(333, false);
    // 255 / 3 = 85, so a dark mask is black at one third of full opacity.
    EXPECT_EQ(dark->getOpacity(), 85);
    EXPECT_EQ(dark->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(dark->getValue(), 333);
    EXPECT_EQ(UIMask::create(0, true)->getOpacity(), 0);
}

TEST_F(UIMaskTest, SwallowsEveryTouchUntilRemoved) {
    showScene(SCENE_HOME);
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    engine::ui::Widget* button = engine::ui::Widget::create();
    button->setContentSize({100, 100});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(320, 480);
    button->setTouchEnabled(true);
    int touched = 0;
    button->setTouchCallback([&touched](engine::ui::Widget*, engine::ui::TouchEventType type) {
        // A tap brings several touch events; counting only Ended makes it one.
        touched += type == engine::ui::TouchEventType::Ended ? 1 : 0;
    });
    scene->addChild(button, 5);
    UIMask* mask = UIMask::create(0, true); // a clear mask blocks as well
    // At z 20 the mask lies above the button at z 5.
    scene->addChild(mask, 20);
    support::runFrames(1);

    tap({320, 480});
    EXPECT_EQ(touched, 0);
    mask->removeFromParent();
    tap({320, 480});
    EXPECT_EQ(touched, 1);
}
