/*
 * Sends touches at known points to buttons in the running scene and records the events their
 * callbacks report, then checks that cloned widgets behave alike but stand apart. A touch enters
 * through the fixture, passes the dispatcher, and ends as an entry in a vector owned by the test.
 * Since the callbacks hold references to those vectors, a test that loops removes its widgets
 * before the vector of that round goes away. Looks are checked by the name of the picture shown.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/UiFixture.h"
#include "support/Matchers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using support::IsNear;

namespace {

using Events = std::vector<TouchEventType>;

// Short names for what a widget reports. The touches sent in use TouchPhase, which has values of
// the same names, so those are written out in full.
constexpr TouchEventType Began = TouchEventType::Began;
constexpr TouchEventType Moved = TouchEventType::Moved;
constexpr TouchEventType Ended = TouchEventType::Ended;
constexpr TouchEventType Cancelled = TouchEventType::Cancelled;

// The button's box: "red.png" is 40 × 20, centred on (100, 100).
constexpr Vec2 Inside{100, 100};
// The box spans x 80 to 120 and y 90 to 110, so this point is still inside, near a corner.
constexpr Vec2 AlsoInside{115, 105};
constexpr Vec2 Outside{200, 100};

class WidgetTest : public ui_test::UiTest {
protected:
    // Gives each look its own picture, so the name of the shown picture tells the button's state.
    Button* addButton(Node& parent, Vec2 position, Events& events, const char* name = "Button") {
        Button* button = Button::create();
        button->setName(name);
        button->loadTextureNormal("red.png");
        button->loadTexturePressed("green.png");
        button->loadTextureDisabled("blue.png");
        button->setPosition(position);
        // Holds `events` by reference: the vector must outlive every touch the button can still
        // receive.
        button->setTouchCallback([&events](Widget*, TouchEventType type) { events.push_back(type); });
        parent.addChild(button);
        return button;
    }
};

struct Step {
    TouchPhase phase;
    Vec2 at;
};

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    Events expected;
};

// Where the touch is lifted decides between Ended and Cancelled, while moves are reported outside
// the box too. Leaving and coming back therefore still ends in Ended, and a touch that began
// outside stays unreported even when it moves in.
const SequenceCase sequences[] = {
    {"tap", {{TouchPhase::Began, Inside}, {TouchPhase::Ended, Inside}}, {Began, Ended}},
    {"drag out and release",
     {{TouchPhase::Began, Inside},
      {TouchPhase::Moved, AlsoInside},
      {TouchPhase::Moved, Outside},
      {TouchPhase::Ended, Outside}},
     {Began, Moved, Moved, Cancelled}},
    {"drag out and back",
     {{TouchPhase::Began, Inside},
      {TouchPhase::Moved, Outside},
      {TouchPhase::Moved, AlsoInside},
      {TouchPhase::Ended, AlsoInside}},
     {Began, Moved, Moved, Ended}},
    {"cancelled by the system", {{TouchPhase::Began, Inside}, {TouchPhase::Cancelled, Inside}}, {Began, Cancelled}},
    {"begins outside", {{TouchPhase::Began, Outside}, {TouchPhase::Moved, Inside}, {TouchPhase::Ended, Inside}}, {}},
};

TEST_F(WidgetTest, TouchSequencesReportTheirPhasesInOrder) {
    for (const SequenceCase& c : sequences) {
        SCOPED_TRACE(c.name);
        Events events;
        Button* button = addButton(scene(), {100, 100}, events);
        for (const Step& step : c.steps) {
            touch(step.phase, step.at);
        }
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(button->isHighlighted());
        // The next round puts a new button in the same place; this one would otherwise take part
        // in its touches and write to a vector that is gone.
        button->removeFromParent();
    }
}

TEST_F(WidgetTest, CallbacksReadWhereTheTouchBeganAndWhereItIs) {
    std::vector<std::pair<Vec2, Vec2>> seen;
    Events events;
    Button* button = addButton(scene(), {100, 100}, events);
    // Replaces the recording callback from addButton, so `events` stays empty here and serves only
    // as its argument.
    button->setTouchCallback([&seen](Widget* sender, TouchEventType) {
        seen.emplace_back(sender->getTouchStartLocation(), sender->getTouchLocation());
    });
    touch(TouchPhase::Began, Inside);
    touch(TouchPhase::Moved, Outside);
    touch(TouchPhase::Ended, AlsoInside);
    // Fatal, because the loop below uses the same index for `now`, which has three entries.
    ASSERT_EQ(seen.size(), 3u);
    const Vec2 now[] = {Inside, Outside, AlsoInside};
    for (size_t i = 0; i < seen.size(); ++i) {
        // The start stays at the first point through all three events, while the current location
        // follows the touch.
        EXPECT_THAT(seen[i].first, IsNear(Inside)) << i;
        EXPECT_THAT(seen[i].second, IsNear(now[i])) << i;
    }
}

TEST_F(WidgetTest, ButtonShowsItsPressedPictureOnlyWhileHeldInside) {
    Events events;
    Button* button = addButton(scene(), {100, 100}, events);
    EXPECT_EQ(button->getShownTextureName(), "red.png");
    press(Inside);
    EXPECT_EQ(button->getShownTextureName(), "green.png");
    moveTo(Outside);
    EXPECT_EQ(button->getShownTextureName(), "red.png");
    moveTo(Inside);
    EXPECT_EQ(button->getShownTextureName(), "green.png");
    lift(Inside);
    EXPECT_EQ(button->getShownTextureName(), "red.png");
    // Brightness alone switches to the disabled picture; setEnabled is not called.
    button->setBright(false);
    EXPECT_EQ(button->getShownTextureName(), "blue.png");
}

// Ways of keeping a widget from every touch.
const std::pair<const char*, std::function<void(Button&, Node&)>> mutings[] = {
    {"disabled", [](Button& b, Node&) { b.setEnabled(false); }},
    {"touch off", [](Button& b, Node&) { b.setTouchEnabled(false); }},
    {"invisible", [](Button& b, Node&) { b.setVisible(false); }},
    {"invisible parent", [](Button&, Node& parent) { parent.setVisible(false); }},
    {"outside a clipping panel",
     [](Button&, Node& parent) {
         // The cast holds because the test below passes a Layout as the parent.
         auto& panel = static_cast<Layout&>(parent);
         panel.setClippingEnabled(true);
         panel.setContentSize({50, 50}); // the button sits at (100, 100), outside
     }},
};

TEST_F(WidgetTest, MutedWidgetsGetNoEvents) {
    for (const auto& [name, mute] : mutings) {
        SCOPED_TRACE(name);
        Events events;
        // A new panel for each case, so a setting made by one case cannot mute the next.
        Layout* parent = Layout::create();
        scene().addChild(parent);
        Button* button = addButton(*parent, {100, 100}, events);
        mute(*button, *parent);
        press(Inside);
        lift(Inside);
        EXPECT_TRUE(events.empty());
        parent->removeFromParent();
    }
}

TEST_F(WidgetTest, DisablingShowsTheDisabledLookAndEndsAPress) {
    Events events;
    Button* button = addButton(scene(), {100, 100}, events);
    press(Inside);
    button->setEnabled(false);
    EXPECT_EQ(button->getShownTextureName(), "blue.png");
    lift(Inside);
    // Disabling in mid-press reports neither Ended nor Cancelled, and the later lift goes unheard.
    // Code that waits for an end after Began will not get one here.
    EXPECT_EQ(events, (Events{Began}));
}

TEST_F(WidgetTest, SwallowingStopsTheWidgetBelow) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow);
        Events below;
        Events above;
        Button* back = addButton(scene(), {100, 100}, below, "back");
        // Added later at the same place, so it lies above `back` and is offered the touch first.
        // When it does not swallow, both buttons report the full tap.
        Button* front = addButton(scene(), {100, 100}, above, "front");
        front->setSwallowTouches(swallow);
        press(Inside);
        lift(Inside);
        EXPECT_EQ(above, (Events{Began, Ended}));
        EXPECT_EQ(below, swallow ? Events{} : (Events{Began, Ended}));
        back->removeFromParent();
        front->removeFromParent();
    }
}

TEST_F(WidgetTest, TouchComesBackAfterTheWidgetReturnsToTheStage) {
    Events events;
    Button* button = addButton(scene(), {100, 100}, events);
    // Removal gives up the parent's hold on the button; this reference keeps it alive until it is
    // added again.
    RefPtr<Button> keep(button);
    button->removeFromParent(); // cleaned up: its listener is dropped
    scene().addChild(button);
    press(Inside);
    lift(Inside);
    EXPECT_EQ(events, (Events{Began, Ended}));
}

TEST_F(WidgetTest, WorldPositionIsTheAnchorInWorldSpace) {
    Widget* parent = Widget::create();
    parent->setPosition(50, 60);
    parent->setScale(2.0f);
    scene().addChild(parent);
    ImageView* image = ImageView::create("red.png");
    image->setPosition(10, 20);
    parent->addChild(image);
    // The parent's scale applies to the child's offset: (50, 60) + 2 × (10, 20) = (70, 100).
    EXPECT_THAT(image->getWorldPosition(), IsNear(Vec2{70, 100}));
}

class WidgetCloneTest : public WidgetTest {};

TEST_F(WidgetCloneTest, CopyHasTheSubtreeAndBehavesLikeTheOriginal) {
    Events events;
    std::vector<Widget*> senders;
    Layout* row = Layout::create();
    row->setName("Image_bg");
    row->setContentSize({300, 60});
    row->setTag(4);
    row->setBackgroundColor({1, 2, 3}, 40);
    ImageView* icon = ImageView::create("blue.png");
    icon->setName("Image_icon");
    icon->setPosition(30, 30);
    // The z-order 3 is given by the parent's addChild, not by a setter on the icon, and the clone
    // has to carry it over as well.
    row->addChild(icon, 3);
    Button* button = addButton(*row, {100, 30}, events, "Button_1");
    // Records the sender too, since the copy's callback writes into the same vectors and the
    // events alone would not tell which button was touched.
    button->setTouchCallback([&](Widget* sender, TouchEventType type) {
        senders.push_back(sender);
        events.push_back(type);
    });

    Widget* copy = row->clone();
    // clone returns a Widget pointer; the cast checks that the copy is really a Layout and not a
    // plain Widget.
    auto* copiedRow = dynamic_cast<Layout*>(copy);
    ASSERT_NE(copiedRow, nullptr);
    EXPECT_EQ(copiedRow->getName(), "Image_bg");
    EXPECT_EQ(copiedRow->getTag(), 4);
    EXPECT_THAT(copiedRow->getContentSize(), IsNear(Size{300, 60}));
    EXPECT_EQ(copiedRow->getBackgroundOpacity(), 40);
    auto* copiedIcon = findNode<ImageView>(copy, "Image_icon");
    ASSERT_NE(copiedIcon, nullptr);
    EXPECT_NE(copiedIcon, icon);
    EXPECT_EQ(copiedIcon->getTextureName(), "blue.png");
    EXPECT_EQ(copiedIcon->getLocalZOrder(), 3);
    auto* copiedButton = findNode<Button>(copy, "Button_1");
    ASSERT_NE(copiedButton, nullptr);

    // The copy, placed elsewhere, takes touches like the original and reports itself as the sender.
    copy->setPosition(0, 400);
    scene().addChild(copy);
    // The copied row sits at (0, 400) and its button at (100, 30) within it, which makes (100,
    // 430). The original row was never added to the scene, so it cannot answer.
    press({100, 430});
    lift({100, 430});
    EXPECT_EQ(events, (Events{Began, Ended}));
    EXPECT_EQ(senders, (std::vector<Widget*>{copiedButton, copiedButton}));
}

TEST_F(WidgetCloneTest, CopySharesNoState) {
    Events events;
    Button* original = addButton(scene(), {100, 100}, events);
    ImageView* child = ImageView::create("red.png");
    original->addChild(child);
    Widget* copy = original->clone();
    scene().addChild(copy);
    // Moved away from (100, 100), so the press below lands on the original alone.
    copy->setPosition(300, 300);

    press(Inside);
    EXPECT_TRUE(original->isHighlighted());
    EXPECT_FALSE(copy->isHighlighted());
    lift(Inside);

    // From here the copy and its child are changed, and the originals must keep their pictures and
    // positions. The child is the button's only one, so front() finds its copy.
    static_cast<ImageView*>(copy->getChildren().front())->loadTexture("green.png");
    copy->getChildren().front()->setPosition(5, 5);
    EXPECT_EQ(child->getTextureName(), "red.png");
    EXPECT_THAT(child->getPosition(), IsNear(Vec2{0, 0}));
    static_cast<Button*>(copy)->loadTextureNormal("blue.png");
    EXPECT_EQ(original->getNormalTextureName(), "red.png");
    EXPECT_THAT(original->getPosition(), IsNear(Vec2{100, 100}));
}

} // namespace
