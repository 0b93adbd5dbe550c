/*
 * Pins how LayoutNodes looks up typed nodes by name, notes and logs what it fails to find, and
 * fits nodes to the screen's scale factors. The tests build it either from the small JSON tree
 * below or from a file name that cannot be read.
 */
#include "GUI/Form/LayoutNodes.h"

#include "support/GameTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "support/LogCapture.h"

namespace {

constexpr const char* kLayout = R"({"root": {"type": "Layout", "name": "Panel_root", "children": [
    {"type": "Button", "name": "Button_ok", "position": [10, 20], "scale": [2, 2], "children": []}]}})";

class LayoutNodesTest : public support::GameTest {};

} // namespace

TEST_F(LayoutNodesTest, MissingNodeIsOneLogLineAndAnIncompleteLayout) {
    support::LogCapture log;
    LayoutNodes layout(engine::ui::LayoutLoader::readNodeTree(kLayout, "box.csb"), "box.csb");
    EXPECT_NE(layout.find<engine::ui::Button>("Button_ok"), nullptr);
    // Read before the failing lookups, because a miss turns it false.
    EXPECT_TRUE(layout.isComplete());
    // Present, but not of the type asked for, is missing too.
    EXPECT_EQ(layout.find<engine::ui::Button>("Panel_root"), nullptr);
    EXPECT_EQ(layout.find("Button_no"), nullptr);
    EXPECT_FALSE(layout.isComplete());
    EXPECT_TRUE(log.contains("LAYOUT: node \"Button_no\" not found (box.csb)"));
}

TEST_F(LayoutNodesTest, UnreadableFileIsReportedOnceNotNodeByNode) {
    support::LogCapture log;
    LayoutNodes layout("no_such_layout.csb");
    EXPECT_EQ(layout.find("Button_ok"), nullptr);
    EXPECT_EQ(layout.find("Button_no"), nullptr);
    EXPECT_FALSE(layout.isComplete());
    EXPECT_FALSE(log.contains("not found (no_such_layout.csb)"));
    EXPECT_TRUE(log.contains("no_such_layout.csb"));
}

TEST_F(LayoutNodesTest, ScaledIntoPlaceAndStretched) {
    SUP_SCALE_X = 1.5f;
    SUP_SCALE_Y = 0.5f;
    LayoutNodes layout(engine::ui::LayoutLoader::readNodeTree(kLayout, "box.csb"), "box.csb");
    // Placing multiplies the position, 10 x 1.5 = 15 and 20 x 0.5 = 10, and leaves the scale at 2.
    // Stretching multiplies the position again, 15 x 1.5 = 22.5, but replaces the scale: 1.5, not
    // 2 x 1.5 = 3.
    engine::Node* placed = layout.find("Button_ok");
    LayoutNodes::placeScaled(placed);
    EXPECT_FLOAT_EQ(placed->getPosition().x, 15.0f);
    EXPECT_FLOAT_EQ(placed->getPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(placed->getScaleX(), 2.0f);
    LayoutNodes::stretch(placed);
    EXPECT_FLOAT_EQ(placed->getPosition().x, 22.5f);
    EXPECT_FLOAT_EQ(placed->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(placed->getScaleY(), 0.5f);
    // The factors are globals, so they are set up anew for whatever runs next in this process.
    SupLayout::SupLayoutInit();
}
