/*
 * Drives scroll and list views with simulated touches and counted frames, then checks where the
 * content ends up and which events were reported. In the scroll tests, press, moveTo and lift feed
 * the view, runFrames advances time, and the callback set in SetUp collects events for the tests
 * to count. The list tests add, remove and insert rows copied from a template and compare the row
 * tops after each new layout. Exact offsets after a drag depend on inertia being switched off
 * first, since a released view otherwise keeps moving.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/UiFixture.h"
#include "support/Matchers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;
using namespace engine::ui;
using support::IsNear;
using support::runFrames;

namespace {

// A vertical view of 200 × 300 at the origin over 900 points of content: the content's top shows at
// offset -600, its bottom at 0.
class ScrollViewTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_view = ScrollView::create();
        m_view->setContentSize({200, 300});
        m_view->setInnerContainerSize({200, 900});
        m_view->setScrollCallback([this](ScrollView* sender, ScrollEventType type) {
            EXPECT_EQ(sender, m_view);
            m_events.push_back(type);
        });
        scene().addChild(m_view);
    }
    // Vertical position of the inner container. Its lowest value is view height minus content
    // height, 300 - 900 = -600, and its highest without bounce is 0.
    [[nodiscard]] float offset() const { return m_view->getInnerContainer()->getPosition().y; }
    [[nodiscard]] int count(ScrollEventType type) const {
        return static_cast<int>(std::count(m_events.begin(), m_events.end(), type));
    }
    // A finger pressed at `from` and moved `steps` times by `step`, one frame apart.
    static void drag(Vec2 from, Vec2 step, int steps) {
        // The finger stays down at the end, so a caller can check the view in mid-drag and must
        // lift it itself. Each target is computed from the starting point: (100, 100) with step
        // (0, 50) goes to (100, 150), then (100, 200).
        press(from);
        for (int i = 1; i <= steps; ++i) {
            moveTo(from + step * static_cast<float>(i));
            runFrames(1);
        }
    }

    ScrollView* m_view = nullptr;
    std::vector<ScrollEventType> m_events;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndKeepsItWhenTheContentGrows) {
    EXPECT_FLOAT_EQ(offset(), -600.0f);
    m_view->setInnerContainerSize({200, 1000});
    // The top stays in view, so the offset follows the new height: 300 - 1000 = -700.
    EXPECT_FLOAT_EQ(offset(), -700.0f);
    m_view->setInnerContainerSize({200, 100}); // never smaller than the view
    EXPECT_THAT(m_view->getInnerContainerSize(), IsNear(Size{200, 300}));
    EXPECT_FLOAT_EQ(offset(), 0.0f);
}

TEST_F(ScrollViewTest, DragScrollsReportsScrollingAndClampsAtTheEnds) {
    // Without this the view would glide on after lift, and the exact offsets below would not hold.
    m_view->setInertiaEnabled(false);
    drag({100, 100}, {0, 50}, 2);
    lift({100, 200});
    EXPECT_FLOAT_EQ(offset(), -500.0f);
    EXPECT_EQ(count(ScrollEventType::Scrolling), 2);
    // Ten moves of 100 would carry the content from -500 to 500, but it stops at 0. ScrollToBottom
    // is reported once, although the finger goes on moving against the edge.
    drag({100, 100}, {0, 100}, 10); // far past the bottom edge
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    EXPECT_EQ(count(ScrollEventType::ScrollToBottom), 1);
    lift({100, 100});
    const int scrolled = count(ScrollEventType::Scrolling);
    drag({100, 250}, {0, -100}, 10); // and past the top
    lift({100, 0});
    EXPECT_FLOAT_EQ(offset(), -600.0f);
    EXPECT_EQ(count(ScrollEventType::ScrollToTop), 1);
    EXPECT_GT(count(ScrollEventType::Scrolling), scrolled);
    // Nothing may shift the content once it rests at the edge.
    runFrames(30);
    EXPECT_FLOAT_EQ(offset(), -600.0f);
}

TEST_F(ScrollViewTest, GlideToTheTopArrivesOnTime) {
    m_view->jumpToBottom();
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    EXPECT_TRUE(m_events.empty()); // jumps are silent
    m_view->scrollToTop(0.5f);
    // At 60 frames a second, 0.5 s is 30 frames. After 29 the glide must still be short of the
    // top, and the next frame must land on it exactly. Scrolling is reported on each of the 30
    // frames, the arriving one included.
    runFrames(29);
    EXPECT_GT(offset(), -600.0f);
    EXPECT_EQ(count(ScrollEventType::ScrollToTop), 0);
    runFrames(1);
    EXPECT_FLOAT_EQ(offset(), -600.0f);
    EXPECT_EQ(count(ScrollEventType::ScrollToTop), 1);
    EXPECT_EQ(count(ScrollEventType::Scrolling), 30);
    EXPECT_FALSE(m_view->isAutoScrolling());
}

TEST_F(ScrollViewTest, BouncePullsPastAnEdgeAndSpringsBack) {
    m_view->setBounceEnabled(true);
    m_view->setInertiaEnabled(false);
    m_view->jumpToBottom();
    drag({100, 100}, {0, 20}, 5);
    // The finger travels 100 points past the edge, but only the direction of the overshoot is
    // fixed here, not its size.
    EXPECT_GT(offset(), 0.0f);
    lift({100, 200});
    EXPECT_EQ(count(ScrollEventType::BounceBottom), 1);
    runFrames(18); // 0.3 s
    EXPECT_FLOAT_EQ(offset(), 0.0f);
}

TEST_F(ScrollViewTest, FlickKeepsMovingThenStopsInsideTheRange) {
    drag({100, 100}, {0, 30}, 4);
    lift({100, 220});
    const float released = offset();
    // Inertia is left on in this test, so the content moves on in the drag's direction without a
    // finger.
    runFrames(5);
    EXPECT_GT(offset(), released);
    // Ten seconds of frames give the glide ample time to end; it must then rest between the two
    // edges.
    runFrames(600);
    EXPECT_FALSE(m_view->isAutoScrolling());
    EXPECT_GE(offset(), -600.0f);
    EXPECT_LE(offset(), 0.0f);
}

TEST_F(ScrollViewTest, DragFromAButtonInsideTakesTheTouchOver) {
    std::vector<TouchEventType> events;
    Button* button = Button::create();
    button->loadTextureNormal("red.png");
    button->setPosition(100, 700); // shown at y = 100
    button->setTouchCallback([&](Widget*, TouchEventType type) { events.push_back(type); });
    m_view->addChild(button);
    EXPECT_EQ(button->getParent(), m_view->getInnerContainer());

    press({100, 100});
    lift({100, 100});
    EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));
    // A press and lift on the spot is a click for the button and must not move the content.
    EXPECT_FLOAT_EQ(offset(), -600.0f);

    events.clear();
    m_view->setInertiaEnabled(false);
    drag({100, 100}, {0, 5}, 6);
    lift({100, 130});
    // Only two of the six moves reach the button as Moved. Once the view takes the touch over, the
    // button gets Cancelled, and the later lift brings it no Ended.
    EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Moved, TouchEventType::Moved,
                                                   TouchEventType::Cancelled}));
    // The full 6 × 5 = 30 points count, including those moved before the takeover: -600 + 30 =
    // -570.
    EXPECT_FLOAT_EQ(offset(), -570.0f);
}

TEST_F(ScrollViewTest, ContentScrolledOutOfViewTakesNoTouch) {
    std::vector<TouchEventType> events;
    Button* button = Button::create();
    button->loadTextureNormal("red.png");
    button->setPosition(100, 100); // at the content's bottom: shown at y = -500
    button->setTouchCallback([&](Widget*, TouchEventType type) { events.push_back(type); });
    m_view->addChild(button);
    // The press hits the button's exact position, which lies outside the view's 0 to 300, so
    // clipping by the view has to reject it.
    press({100, -500});
    lift({100, -500});
    EXPECT_TRUE(events.empty());
}

TEST_F(ScrollViewTest, HorizontalViewGlidesToTheLeft) {
    m_view->setDirection(ScrollView::Direction::Horizontal);
    m_view->setInnerContainerSize({800, 300});
    m_view->jumpToLeft();
    m_view->setInertiaEnabled(false);
    drag({150, 100}, {-50, 0}, 4);
    lift({-50, 100});
    // Four moves of -50 from the left end at 0, well within the range down to 200 - 800 = -600.
    EXPECT_FLOAT_EQ(m_view->getInnerContainer()->getPosition().x, -200.0f);
    m_view->scrollToLeft(0.25f, false);
    // 0.25 s at 60 frames a second.
    runFrames(15);
    EXPECT_FLOAT_EQ(m_view->getInnerContainer()->getPosition().x, 0.0f);
    EXPECT_EQ(count(ScrollEventType::ScrollToLeft), 1);
}

class ListViewTest : public ui_test::UiTest {
protected:
    // A 300 × 200 list with rows of 300 × 60 copied from a template holding an icon.
    void SetUp() override {
        UiTest::SetUp();
        m_list = ListView::create();
        m_list->setContentSize({300, 200});
        m_list->setItemsMargin(10);
        Layout* row = Layout::create();
        row->setName("Panel_Row");
        row->setContentSize({300, 60});
        ImageView* icon = ImageView::create("red.png");
        icon->setName("Item_1");
        row->addChild(icon);
        // The row serves as the template from here on; pushBackDefaultItem adds copies of it.
        m_list->setItemModel(row);
        scene().addChild(m_list);
    }
    [[nodiscard]] std::vector<float> rowTops() const {
        std::vector<float> tops;
        for (Widget* item : m_list->getItems()) {
            // Upper edge of each row in the content's coordinates, where y grows upwards, so the
            // first row has the largest value.
            tops.push_back(item->getBoundingBox().maxY());
        }
        return tops;
    }

    ListView* m_list = nullptr;
};

TEST_F(ListViewTest, ItemsStackFromTheTopWithGaps) {
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(m_list->pushBackDefaultItem(), nullptr);
    }
    // 4 rows and 3 gaps: 270 points of content.
    EXPECT_THAT(m_list->getInnerContainerSize(), IsNear(Size{300, 270}));
    // Each row starts 60 + 10 = 70 below the one before: 270, 200, 130, 60. The last row ends at
    // 0, with no gap after it.
    EXPECT_EQ(rowTops(), (std::vector<float>{270, 200, 130, 60}));
    // Copies are deep: two rows must not share one icon.
    EXPECT_NE(findNode(m_list->getItem(0), "Item_1"), findNode(m_list->getItem(1), "Item_1"));
    m_list->setContentSize({500, 400}); // rows follow the list's new size
    // The 270 points of rows no longer fill the view, so the content grows to its height of 400
    // and the rows hang from that top.
    EXPECT_EQ(rowTops(), (std::vector<float>{400, 330, 260, 190}));
    EXPECT_FLOAT_EQ(m_list->getItem(0)->getBoundingBox().midX(), 250.0f);
}

TEST_F(ListViewTest, RemovalAndInsertionLayTheRowsOutAgain) {
    for (int i = 0; i < 3; ++i) {
        m_list->pushBackDefaultItem()->setTag(i);
    }
    m_list->removeItem(1);
    ASSERT_EQ(m_list->getItems().size(), 2u);
    EXPECT_EQ(m_list->getItem(1)->getTag(), 2);
    // The two remaining rows need only 2 × 60 + 10 = 130, so the content takes the view's 200.
    EXPECT_THAT(m_list->getInnerContainerSize(), IsNear(Size{300, 200})); // never below the view
    EXPECT_EQ(rowTops(), (std::vector<float>{200, 130}));

    Widget* inserted = m_list->getItemModel()->clone();
    inserted->setTag(9);
    m_list->insertItem(inserted, 1);
    std::vector<int> tags;
    for (Widget* item : m_list->getItems()) {
        tags.push_back(item->getTag());
    }
    EXPECT_EQ(tags, (std::vector<int>{0, 9, 2}));
    // Three rows and two gaps come to exactly 200, so the top stays put and only the row behind
    // the inserted one moves down.
    EXPECT_EQ(rowTops(), (std::vector<float>{200, 130, 60}));

    m_list->removeAllItems();
    EXPECT_TRUE(m_list->getItems().empty());
    // An index without an item gives null.
    EXPECT_EQ(m_list->getItem(0), nullptr);
}

} // namespace
