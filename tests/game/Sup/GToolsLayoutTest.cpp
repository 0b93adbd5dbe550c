/*
 * Checks how GTools places nodes once the window no longer has the 640 x 960 design size. A test
 * picks a screen with adaptTo, makes a node at design coordinates with node(), runs one layout
 * operation and compares position, size or scale. The window size and the scale globals are shared
 * state, so adaptTo comes before the operation and TearDown returns to the design screen. The last
 * tests cover world coordinates, draw order by name and the white splash, which need no adapted
 * window.
 */
#include "Sup/GTools.h"

#include "support/GameTest.h"
#include "App/ScreenGlobals.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"

using support::IsNear;

namespace {

// The layout operations on a window adapted to a screen, as after a launch on it.
class GToolsLayoutTest : public support::GameTest {
protected:
    // useScreen works out the SUP scales for the given pixels. The GAME scales are copied from
    // them afterwards, because the layout operations checked here read those.
    void adaptTo(engine::Size pixels) {
        useScreen(pixels);
        GAME_SCALE_X = SUP_SCALE_X;
        GAME_SCALE_Y = SUP_SCALE_Y;
    }
    void TearDown() override { adaptTo({640, 960}); }

    // The fixture holds the reference, as the node may have no parent to keep it. The next call
    // replaces it, so a returned pointer is good only until then, unless a parent holds the node.
    engine::Node* node(engine::Vec2 position, engine::Size size = {}) {
        m_node = engine::Node::create();
        m_node->setPosition(position);
        m_node->setContentSize(size);
        return m_node.get();
    }

    engine::RefPtr<engine::Node> m_node;
};

} // namespace

TEST_F(GToolsLayoutTest, TopAndRightKeepTheDistanceFromTheirEdge) {
    adaptTo({1080, 1920});
    // 1080 x 1920 gives a window of 640 x 1137.78. The node was 60 below the design top, 960 -
    // 900, and must stay so: 1137.78 - 60 = 1077.78.
    GTools::layoutTop(node({100, 900}));
    EXPECT_THAT(m_node->getPosition(), IsNear(engine::Vec2(100, 1077.7778f), 1e-3f));
    adaptTo({1536, 2048});
    // 1536 x 2048 gives a window 720 wide. The node was 40 from the right edge, 640 - 600, so it
    // moves to 720 - 40 = 680.
    GTools::layoutRight(node({600, 900}));
    EXPECT_THAT(m_node->getPosition(), IsNear(engine::Vec2(680, 900)));
}

TEST_F(GToolsLayoutTest, LayoutCodesApplyInOrderUpToTheFirstStop) {
    adaptTo({1536, 2048}); // window 720 x 960, GAME scale 1.125 x 1
    const struct {
        // 0 ends a list just as -1 does, so in {4, 0, 15} the node moves right but is not resized.
        // Codes 15 and 16 together scale position and size: 600 * 1.125 = 675 and 40 * 1.125 = 45.
        std::vector<int> codes;
        engine::Vec2 position;
        engine::Size size;
        float scaleX;
    } cases[] = {
        {{0}, {600, 100}, {40, 20}, 1},
        {{1, 4, 0}, {680, 100}, {40, 20}, 1},
        {{2, 3, 0}, {600, 100}, {40, 20}, 1},
        {{5, 0}, {360, 480}, {40, 20}, 1},
        {{6, 7, 0}, {360, 480}, {40, 20}, 1},
        {{9, 0}, {360, 100}, {40, 20}, 1},
        {{10, 0}, {600, 480}, {40, 20}, 1},
        {{11, 0}, {680, 480}, {40, 20}, 1},
        {{12, 0}, {600, 100}, {40, 20}, 1.125f},
        {{13, 13, 0}, {600, 100}, {40, 20}, 1.265625f}, // scales multiply
        {{15, 16, 0}, {675, 100}, {45, 20}, 1},
        {{99, 4, -1, 12}, {680, 100}, {40, 20}, 1}, // unknown codes are skipped, -1 stops
        {{4, 0, 15}, {680, 100}, {40, 20}, 1},
    };
    for (const auto& c : cases) {
        // A fresh node for each case, since moves and scales would otherwise build up from one
        // case to the next.
        node({600, 100}, {40, 20});
        GTools::applyLayoutCodes(m_node.get(), c.codes);
        EXPECT_THAT(m_node->getPosition(), IsNear(c.position)) << ::testing::PrintToString(c.codes);
        EXPECT_THAT(m_node->getContentSize(), IsNear(c.size)) << ::testing::PrintToString(c.codes);
        EXPECT_FLOAT_EQ(m_node->getScaleX(), c.scaleX) << ::testing::PrintToString(c.codes);
    }
}

TEST_F(GToolsLayoutTest, AutoLayoutScalesThenPinsToTheTop) {
    adaptTo({1080, 1920});
    // The codes are passed as separate arguments and end with 0. Scaling does not touch the
    // position, so the top rule still starts from 900.
    GTools::autoLayoutNode(node({100, 900}), 12, 1, 0);
    EXPECT_THAT(m_node->getPosition(), IsNear(engine::Vec2(100, 1077.7778f), 1e-3f));
    EXPECT_FLOAT_EQ(m_node->getScaleY(), GAME_SCALE_Y);
    // With the end code first nothing is applied.
    GTools::autoLayoutNode(node({100, 900}), 0);
    EXPECT_THAT(m_node->getPosition(), IsNear(engine::Vec2(100, 900)));
    GTools::autoLayoutNode(nullptr, 12, 1, 0); // nothing to place
}

TEST_F(GToolsLayoutTest, ReLayoutScalesPositionAndSize) {
    adaptTo({1536, 2048});
    // Only x changes, because the vertical scale is 1 on this screen: 100 * 1.125 = 112.5 and 40 *
    // 1.125 = 45.
    GTools::nodeReLayout(node({100, 200}, {40, 50}));
    EXPECT_THAT(m_node->getPosition(), IsNear(engine::Vec2(112.5f, 200)));
    EXPECT_THAT(m_node->getContentSize(), IsNear(engine::Size(45, 50)));
}

TEST_F(GToolsLayoutTest, WorldPointAndRectGoThroughTheParent) {
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    parent->addChild(node({10, 20}, {30, 40}));
    // The parent's scale applies before its offset: 100 + 2 * 10 = 120 and 50 + 2 * 20 = 90. The
    // rectangle keeps the node's own size of 30 x 40, unscaled.
    EXPECT_THAT(GTools::toWorldPoint(m_node.get()), IsNear(engine::Vec2(120, 90)));
    EXPECT_THAT(GTools::toWorldRect(m_node.get()), IsNear(engine::Rect(120, 90, 30, 40)));
    engine::RefPtr<engine::Node> alone(engine::Node::create());
    alone->setPosition(7, 8);
    EXPECT_THAT(GTools::toWorldPoint(alone.get()), IsNear(engine::Vec2(7, 8)));
}

TEST_F(GToolsLayoutTest, WorldPointAndRectOfNoNodeAreZero) {
    support::LogCapture log;
    EXPECT_EQ(GTools::toWorldPoint(nullptr), engine::Vec2());
    EXPECT_EQ(GTools::toWorldRect(nullptr), engine::Rect());
    // One line from each of the two calls.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(GToolsLayoutTest, ZOrderIsSetOnTheNamedNodeAnywhereBelow) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    engine::Node* panel = engine::Node::create();
    engine::Node* button = engine::Node::create();
    button->setName("Button_go");
    panel->addChild(button);
    root->addChild(panel);
    // The button is a grandchild of the root, so a search of direct children alone would miss it.
    GTools::setWidgetZOrder(root.get(), "Button_go", 7);
    EXPECT_EQ(button->getLocalZOrder(), 7);
    // A name that is not found must simply do nothing.
    GTools::setWidgetZOrder(root.get(), "Button_none", 7);
}

TEST_F(GToolsLayoutTest, SplashFlashesWhiteOverTheSceneAndGoes) {
    engine::Scene* scene = engine::Scene::create();
    engine::Stage::instance().start(scene);
    support::runFrames(1);
    GTools::screenSplash();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* flash = dynamic_cast<engine::ColorLayer*>(scene->getChildren().front());
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getLocalZOrder(), 100);
    EXPECT_EQ(flash->getColor(), engine::Color3B::white());
    support::runFrames(15);
    // About half of the fade has run after 15 frames; the tolerance covers a frame or so either
    // way.
    EXPECT_NEAR(flash->getOpacity(), 128, 10);
    support::runFrames(16);
    // The flash removes itself at the end of its fade. Only the scene is asked here, since the
    // pointer to the flash may no longer be valid.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
