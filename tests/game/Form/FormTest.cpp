/*
 * Exercises the animation, touch, delay and lookup helpers of Form on a live form in the home
 * scene. Each test calls a helper on a small tree of nodes, steps the stage by a counted number of
 * frames and checks scale, position, visibility or calls at chosen moments. Sixty frames make one
 * second, and many waits add a frame so that the last step or the callback has surely run.
 * Changing a duration in Form therefore means recounting the frames here.
 */
#include "GUI/Form/Form.h"

#include "support/GameTest.h"

#include "engine/actions/CallFunc.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/ui/Widget.h"
#include "support/Matchers.h"

#include <vector>

using support::IsNear;

namespace {

using support::TestForm;

// A form on the home scene with a panel and a button in its layout.
class FormTest : public support::GameTest {
protected:
    // Builds form, root, panel and button, each the child of the one before. The names matter
    // because the helpers look nodes up by them. Root and panel stay at their default position, so
    // the button's centre, {320, 480}, is also the point the touch tests press.
    void SetUp() override {
        GameTest::SetUp();
        showScene(SCENE_HOME);
        m_form = open(WND_SETTING);
        m_root = engine::Node::create();
        m_form->addChild(m_root);
        m_panel = engine::Node::create();
        m_panel->setName("Image_panel");
        m_root->addChild(m_panel);
        m_button = engine::ui::Widget::create();
        m_button->setName("Button_go");
        m_button->setContentSize({100, 60});
        m_button->setAnchorPoint({0.5f, 0.5f});
        m_button->setPosition(320, 480);
        m_button->setTouchEnabled(true);
        m_panel->addChild(m_button);
        support::runFrames(1);
    }

    // Packs both scale factors into one vector, so that IsNear can compare them in a single check.
    static engine::Vec2 scaleOf(engine::Node* node) { return {node->getScaleX(), node->getScaleY()}; }

    // These pointers own nothing; the tree keeps the nodes alive. Once a test has removed the form
    // or the panel, they may be compared but not followed.
    TestForm* m_form = nullptr;
    engine::Node* m_root = nullptr;
    engine::Node* m_panel = nullptr;
    engine::ui::Widget* m_button = nullptr;
};

} // namespace

TEST_F(FormTest, ButtonActionSquashesThenCallsTheSelector) {
    int called = 0;
    m_form->ButtonAction(m_button, [&called] { ++called; });
    // Each stage of the squash takes 0.1 s, or 6 frames: wide and flat, then narrow and tall, then
    // back to normal. The selector runs only after the third stage, hence 7 frames for the last
    // wait.
    support::runFrames(6);
    EXPECT_THAT(scaleOf(m_button), IsNear(engine::Vec2(1.3f, 0.7f), 1e-3f));
    support::runFrames(6);
    EXPECT_THAT(scaleOf(m_button), IsNear(engine::Vec2(0.7f, 1.3f), 1e-3f));
    EXPECT_EQ(called, 0);
    support::runFrames(7);
    EXPECT_THAT(scaleOf(m_button), IsNear(engine::Vec2(1, 1)));
    EXPECT_EQ(called, 1);
    // A null button has to be ignored.
    m_form->ButtonAction(nullptr);
}

TEST_F(FormTest, DelayedNodePopsUpInStepsOfItsSpeedAndThenBreathes) {
    m_form->delayShowNode(m_panel, 0.5f, Form::SHOW_SLOW, true);
    EXPECT_FLOAT_EQ(m_panel->getScale(), 0.0f);
    support::runFrames(39); // 0.5 s wait and 0.15 s up
    EXPECT_NEAR(m_panel->getScale(), 1.3f, 1e-3f);
    // The pop-up overshoots to 1.3 and needs these 18 frames, 0.3 s, to be back at its normal
    // size.
    support::runFrames(18);
    EXPECT_NEAR(m_panel->getScale(), 1.0f, 1e-3f);
    support::runFrames(30); // half-way to 1.1
    EXPECT_GT(m_panel->getScale(), 1.03f);
}

TEST_F(FormTest, RedDotShowsFiveSecondsAfterTheLastCall) {
    engine::Node* dot = engine::Node::create();
    dot->setName("Image_dot");
    m_button->addChild(dot);
    m_form->delayShowReddot(m_button);
    EXPECT_FALSE(dot->isVisible());
    support::runFrames(180);
    m_form->delayShowReddot(m_button);
    support::runFrames(180);
    EXPECT_FALSE(dot->isVisible()); // 6 s after the first call, 3 s after the second
    // The second call restarted the wait: 180 + 121 = 301 frames after it, one more than the 300
    // that make 5 s.
    support::runFrames(121);
    EXPECT_TRUE(dot->isVisible());
}

TEST_F(FormTest, ButtonAnimationsDoNotCancelTheRedDotsReturn) {
    engine::Node* dot = engine::Node::create();
    dot->setName("Image_dot");
    m_button->addChild(dot);
    m_form->delayShowReddot(m_button);
    support::runFrames(60);
    m_form->ButtonAction(m_button); // stops the button's own actions
    // 60 + 241 = 301 frames since the call, so the dot is back on time. Were the wait one of the
    // button's own actions, ButtonAction would have ended it and the dot would stay hidden.
    support::runFrames(241);
    EXPECT_TRUE(dot->isVisible());
}

TEST_F(FormTest, NormalTouchListenerActsOnReleaseAndWaitsBeforeTheNextPress) {
    int pressed = 0;
    // `false` asks for the call on release, and 0.5 is the time in seconds during which further
    // presses are refused.
    m_form->AddTouchListenerNormal(
        m_button, [&pressed] { ++pressed; }, false, 0.5f);
    engine::Stage& stage = engine::Stage::instance();
    stage.queueTouch(engine::TouchPhase::Began, 0, {320, 480});
    stage.runFrame(support::FrameStep);
    EXPECT_EQ(pressed, 0);
    stage.queueTouch(engine::TouchPhase::Ended, 0, {320, 480});
    stage.runFrame(support::FrameStep);
    EXPECT_EQ(pressed, 1);
    tap({320, 480}); // still locked
    EXPECT_EQ(pressed, 1);
    // The lock began with the first release, so 30 frames, 0.5 s, are enough to open it again.
    support::runFrames(30);
    tap({320, 480});
    EXPECT_EQ(pressed, 2);
}

TEST_F(FormTest, BoundButtonSquashesOnThePressAndActsOnTheRelease) {
    int pressed = 0;
    Form::bindButton(m_button, [&pressed] { ++pressed; });
    engine::Stage& stage = engine::Stage::instance();
    stage.queueTouch(engine::TouchPhase::Began, 0, {320, 480});
    support::runFrames(3);
    EXPECT_EQ(pressed, 0);
    EXPECT_THAT(scaleOf(m_button), ::testing::Not(IsNear(engine::Vec2(1, 1))));
    stage.queueTouch(engine::TouchPhase::Ended, 0, {320, 480});
    stage.runFrame(support::FrameStep);
    EXPECT_EQ(pressed, 1);
    // The squash began with the press and lasts 18 frames in all, so waiting that long from the
    // release leaves some to spare.
    support::runFrames(18); // the squash settles
    EXPECT_THAT(scaleOf(m_button), IsNear(engine::Vec2(1, 1)));
    tap({320, 480});
    EXPECT_EQ(pressed, 2);
    // Binding a null button has to be ignored as well.
    Form::bindButton(nullptr, [&pressed] { ++pressed; });
}

TEST_F(FormTest, TouchListenerCanActOnThePress) {
    int pressed = 0;
    m_form->AddTouchListenerNormal(
        m_button, [&pressed] { ++pressed; }, true);
    // No release is ever queued here, so the count can come only from the press.
    engine::Stage::instance().queueTouch(engine::TouchPhase::Began, 0, {320, 480});
    engine::Stage::instance().runFrame(support::FrameStep);
    EXPECT_EQ(pressed, 1);
    EXPECT_THAT(scaleOf(m_button), ::testing::Not(IsNear(engine::Vec2(1, 1)))); // the squash runs
}

TEST_F(FormTest, DelayedCallsTakeTheWidgetsTouchesUntilTheyRun) {
    std::vector<engine::Node*> calls;
    m_form->delayExecuteWithNode(m_button, 0.5f, [&calls](engine::Node* node) { calls.push_back(node); });
    // Touches go off at once, not when the wait ends, so the widget cannot be pressed again in
    // between.
    EXPECT_FALSE(m_button->isTouchEnabled());
    support::runFrames(31);
    EXPECT_TRUE(m_button->isTouchEnabled());
    EXPECT_EQ(calls, std::vector<engine::Node*>{m_button});

    m_form->delayEnableWidget(m_button, 0.5f);
    // The wait has to survive this, otherwise the widget would stay deaf to touches for good.
    m_form->ButtonAction(m_button); // stops the widget's actions, not the wait
    support::runFrames(31);
    EXPECT_TRUE(m_button->isTouchEnabled());
}

TEST_F(FormTest, DelayedCallWithAnObjectKeepsItAlive) {
    // The box is autoreleased and nothing in the test retains it. Unless the delayed call holds it
    // for the 0.2 s, the callback would read a freed object.
    engine::IntegerBox* box = engine::IntegerBox::create(7);
    int seen = 0;
    m_form->DelayTimeFuncO(
        0.2f, [&seen](engine::RefCounted* object) { seen = static_cast<engine::IntegerBox*>(object)->getValue(); },
        box);
    support::runFrames(13); // the box's autorelease has long been drained
    EXPECT_EQ(seen, 7);
}

TEST_F(FormTest, ClosingAPanelShrinksItThenRemovesTheForm) {
    engine::Node* closed = nullptr;
    // `true` removes the whole form with the panel. The callback receives the panel once the
    // shrinking is over, somewhere between 17 and 20 frames.
    m_form->closeFormAction(m_root, true, "", "Image_panel", [&closed](engine::Node* panel) { closed = panel; });
    EXPECT_FLOAT_EQ(m_panel->getScale(), 0.8f);
    support::runFrames(17);
    EXPECT_EQ(closed, nullptr);
    EXPECT_EQ(find(WND_SETTING), m_form);
    support::runFrames(3);
    // Only the addresses are compared, since the panel may already be destroyed together with its
    // form.
    EXPECT_EQ(closed, m_panel);
    EXPECT_EQ(find(WND_SETTING), nullptr);
}

TEST_F(FormTest, ClosingWithoutTheFormRemovesThePanelsParent) {
    m_form->closeFormAction(m_root, false, "", "Image_panel");
    support::runFrames(19);
    // The root is the form's only child, so a count of zero means that it went and took the panel
    // along, while the form itself stays registered.
    EXPECT_EQ(m_form->getChildrenCount(), 0u);
    EXPECT_EQ(find(WND_SETTING), m_form);
}

TEST_F(FormTest, ShowingAPanelBulgesItToItsScale) {
    m_form->showFormAction(m_root, "", "Image_panel", 0.9f);
    EXPECT_FLOAT_EQ(m_panel->getScale(), 0.0f);
    support::runFrames(6);
    // The bulge passes the wanted scale by 0.15 before settling: 0.9 + 0.15 = 1.05 after 6 frames,
    // then 0.9 after 6 more.
    EXPECT_NEAR(m_panel->getScale(), 1.05f, 1e-3f);
    support::runFrames(6);
    EXPECT_NEAR(m_panel->getScale(), 0.9f, 1e-3f);
}

TEST_F(FormTest, MenuInAndOutShowAndHideThePanelWithItsMask) {
    engine::Node* mask = engine::Node::create();
    mask->setVisible(false);
    m_root->addChild(mask);
    m_panel->setPosition(100, 200);
    int done = 0;
    m_form->UIMenuIn(mask, m_panel, [&done] { ++done; });
    EXPECT_TRUE(mask->isVisible());
    EXPECT_FLOAT_EQ(m_panel->getScale(), 0.4f);
    support::runFrames(19);
    EXPECT_NEAR(m_panel->getScale(), 1.0f, 1e-3f);
    // The panel comes to rest where it stood before the call, whatever path the animation takes.
    EXPECT_THAT(m_panel->getPosition(), IsNear(engine::Vec2(100, 200)));
    EXPECT_EQ(done, 1);

    m_form->UIMenuOut(mask, m_panel, [&done] { ++done; });
    support::runFrames(19);
    // Closing stops at 0.4 instead of zero, so it is the visible flag that takes the panel off the
    // screen.
    EXPECT_NEAR(m_panel->getScale(), 0.4f, 1e-3f);
    EXPECT_FALSE(m_panel->isVisible());
    EXPECT_FALSE(mask->isVisible());
    EXPECT_EQ(done, 2);
}

TEST_F(FormTest, TurningMenuInTakesLongerWithoutACall) {
    // The panel starts turned by 90 degrees, and nullptr means that no call follows. The move is
    // over within 19 frames, but the turn needs 19 + 12 = 31.
    m_form->MenuIn(m_panel, 0.0f, {0, 0}, 90.0f, 1.0f, {50, 60}, 0.0f, nullptr, 0.0f, 0.3f);
    support::runFrames(19);
    EXPECT_THAT(m_panel->getPosition(), IsNear(engine::Vec2(50, 60)));
    EXPECT_GT(m_panel->getRotation(), 1.0f); // the turn takes 0.5 s
    support::runFrames(12);
    EXPECT_NEAR(m_panel->getRotation(), 0.0f, 1e-3f);
}

TEST_F(FormTest, SubWidgetsAreFoundByNameAnywhereBelow) {
    m_form->hideSubWidgetByName(m_root, "Button_go");
    EXPECT_FALSE(m_button->isVisible());
    m_form->showSubWidgetByName(m_root, "Button_go");
    EXPECT_TRUE(m_button->isVisible());
    // A name that is not in the tree has to be passed over quietly.
    m_form->hideSubWidgetByName(m_root, "Button_none");
}

TEST_F(FormTest, ParticlesSitInTheMiddleOfTheScaledWidget) {
    m_button->setScale(2.0f, 0.5f);
    m_form->addParticleOnWidget("res/effect/effect_twinkle.plist", m_button);
    ASSERT_EQ(m_button->getChildrenCount(), 1u);
    auto* particles = dynamic_cast<engine::ParticleEmitter*>(m_button->getChildren().front());
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getLocalZOrder(), 10);
    EXPECT_TRUE(particles->isAutoRemoveOnFinish());
    // Half the button's size times its scale: 100 / 2 * 2.0 = 100 across and 60 / 2 * 0.5 = 15 up.
    EXPECT_THAT(particles->getPosition(), IsNear(engine::Vec2(100, 15)));
    // An effect file that cannot be found must not leave an empty emitter behind, so the count
    // stays at one.
    m_form->addParticleOnWidget("res/effect/missing.plist", m_button);
    EXPECT_EQ(m_button->getChildrenCount(), 1u);
}

TEST_F(FormTest, LeaveBoxHandlersSwitchOnlyForTheFirstButton) {
    // Any answer but yes keeps the scene. With yes, the first handler leads to the hub and the
    // second one to home.
    m_form->onSelectBtnCallBack(MBCLICK_NO, nullptr);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_HOME);
    m_form->onSelectBtnCallBack(MBCLICK_YES, nullptr);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_SELECT);
    m_form->onHomeBtnCallBack(MBCLICK_YES, nullptr);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_HOME);
}
