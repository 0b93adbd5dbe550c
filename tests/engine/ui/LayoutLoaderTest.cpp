/*
 * Loads layout files through LayoutLoader and checks the widget trees, timelines and log lines
 * that come out. The first fixture loads one layout in SetUp and shares the tree with its tests,
 * which look nodes up by name and compare their properties. The second fixture starts without a
 * layout: its tests capture the log first, then load damaged or incomplete files. Together they
 * fix the line between faults that make a whole load return null and faults that cost only a
 * single node or picture.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Timeline.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using support::IsNear;

namespace {

class LayoutLoaderTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_root = LayoutLoader::loadNodeTree("every_widget.csb");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // m_root without checking it again.
        ASSERT_NE(m_root.get(), nullptr);
    }
    template <class T> T& node(const std::string& name) {
        T* found = findNode<T>(m_root.get(), name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Holds a reference for the length of the test, because the loader hands back a plain pointer.
    RefPtr<Widget> m_root;
};

std::vector<std::string> childNames(const Node& node) {
    std::vector<std::string> names;
    for (const Node* child : node.getChildren()) {
        names.push_back(child->getName());
    }
    return names;
}

TEST_F(LayoutLoaderTest, TreeKeepsTheFileOrderWithinEachZOrder) {
    EXPECT_EQ(m_root->getName(), "Panel_root");
    // The order expected here is the sorted one: Image_bg comes first with z-order -1 and
    // Button_start last with 2, as checked below. Nodes that share a z-order must keep the order
    // they have in the file.
    EXPECT_EQ(childNames(*m_root),
              (std::vector<std::string>{"Image_bg", "Text_tip", "AtlasLabel_value", "LoadingBar_1", "ScrollView_list",
                                        "ListView_items", "Sprite_deco", "Node_group", "Button_start"}));
    EXPECT_EQ(childNames(node<Widget>("Node_group")),
              (std::vector<std::string>{"Node_nested", "Particle_1", "Skeleton_1"}));
    EXPECT_EQ(node<Widget>("Image_bg").getLocalZOrder(), -1);
    EXPECT_EQ(node<Button>("Button_start").getLocalZOrder(), 2);
}

TEST_F(LayoutLoaderTest, EveryWidgetTypeGetsItsProperties) {
    // The cast is unchecked, so the root in the layout file has to stay a Layout.
    auto& panel = static_cast<Layout&>(*m_root);
    EXPECT_TRUE(panel.hasBackgroundColor());
    EXPECT_EQ(panel.getBackgroundColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(panel.getBackgroundOpacity(), 200);
    EXPECT_TRUE(panel.isClippingEnabled());

    auto& button = node<Button>("Button_start");
    EXPECT_EQ(button.getTag(), 7);
    EXPECT_THAT(button.getPosition(), IsNear(Vec2{100, 120}));
    EXPECT_THAT(button.getContentSize(), IsNear(Size{40, 20})); // the normal picture's size
    EXPECT_EQ(button.getPressedTextureName(), "green.png");
    EXPECT_EQ(button.getDisabledTextureName(), "blue.png");
    EXPECT_EQ(button.getTitleText(), "Go");
    EXPECT_TRUE(button.isTouchEnabled());

    auto& image = node<ImageView>("Image_bg");
    EXPECT_EQ(image.getTextureName(), "red.png");
    EXPECT_THAT(image.getContentSize(), IsNear(Size{64, 32})); // "size" stretches the picture
    EXPECT_THAT(image.getAnchorPoint(), IsNear(Vec2{0.5f, 0.5f}));
    EXPECT_EQ(image.getOpacity(), 128);
    EXPECT_TRUE(image.isFlippedX());
    EXPECT_FALSE(image.isTouchEnabled());

    auto& text = node<Text>("Text_tip");
    EXPECT_EQ(text.getString(), "Hello");
    EXPECT_FLOAT_EQ(text.getFontSize(), 20.0f);
    EXPECT_EQ(text.getAlignment(), TextAlignment::Center);
    EXPECT_EQ(text.getColor(), (Color3B{255, 0, 0}));
    EXPECT_GT(text.getContentSize().width, 0.0f);

    auto& atlas = node<TextAtlas>("AtlasLabel_value");
    EXPECT_EQ(atlas.getString(), "120");
    EXPECT_THAT(atlas.getContentSize(), IsNear(Size{24, 16})); // three 8 × 16 cells

    auto& bar = node<LoadingBar>("LoadingBar_1");
    EXPECT_FLOAT_EQ(bar.getPercent(), 40.0f);
    EXPECT_EQ(bar.getDirection(), LoadingBar::Direction::RightToLeft);
    EXPECT_THAT(bar.getContentSize(), IsNear(Size{30, 10}));

    auto& scroll = node<ScrollView>("ScrollView_list");
    // The content is 900 high and its top shows at offset -600, so the view itself is 300 high:
    // 300 - 900 = -600.
    EXPECT_THAT(scroll.getInnerContainerSize(), IsNear(Size{200, 900}));
    EXPECT_TRUE(scroll.isBounceEnabled());
    EXPECT_FALSE(scroll.isScrollBarEnabled());
    // Children of a scroll view hang below its inner container, not below the view itself, so that
    // they move with the content.
    EXPECT_EQ(node<ImageView>("Image_kedu").getParent(), scroll.getInnerContainer());
    // The top of the content shows first.
    EXPECT_THAT(scroll.getInnerContainer()->getPosition(), IsNear(Vec2{0, -600}));

    auto& list = node<ListView>("ListView_items");
    // Fatal on a wrong count, because the next check dereferences item 1.
    ASSERT_EQ(list.getItems().size(), 2u);
    EXPECT_EQ(list.getItem(1)->getName(), "Panel_row2");
    EXPECT_FLOAT_EQ(list.getItemsMargin(), 5.0f);

    auto& sprite = node<Sprite>("Sprite_deco");
    EXPECT_THAT(sprite.getContentSize(), IsNear(Size{16, 24}));
    EXPECT_FLOAT_EQ(sprite.getRotation(), 30.0f);

    // The group is hidden, yet the two lookups below still find its children Particle_1 and
    // Skeleton_1: visibility plays no part in the search.
    EXPECT_FALSE(node<Widget>("Node_group").isVisible());
    EXPECT_NE(findNode<ParticleEmitter>(m_root.get(), "Particle_1"), nullptr);
    EXPECT_EQ(node<SkeletonNode>("Skeleton_1").getCurrentAnimationName(0), "wave");
}

TEST_F(LayoutLoaderTest, NestedFileTakesTheNodesPlaceAndName) {
    // Found under the name the outer layout gives the node, although its content comes from
    // another file. The position checked next is the outer node's, and Image_1 is searched for
    // only below this node.
    auto& nested = node<Widget>("Node_nested");
    EXPECT_THAT(nested.getPosition(), IsNear(Vec2{5, 5}));
    EXPECT_THAT(nested.getScaleX(), IsNear(2.0f)); // the nested file's own fields stay unless overridden
    EXPECT_NE(findNode<ImageView>(&nested, "Image_1"), nullptr);
}

TEST_F(LayoutLoaderTest, TimelineIsReadSeparately) {
    // The same file is read a second time for its animations; loading the tree in SetUp does not
    // return them.
    Timeline* timeline = LayoutLoader::loadTimeline("every_widget.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->hasAnimation("animation0"));
    EXPECT_EQ(timeline->getData().tracks.size(), 1u);
}

// The example of docs/layout-format.md: the first JSON block after its heading.
TEST_F(LayoutLoaderTest, FormatDocumentExampleIsAReadableLayout) {
    // MAKEOVER_SOURCE must be set to the source directory: getenv returns null for an unset
    // variable, and a std::string must not be built from null.
    std::ifstream in(std::string(std::getenv("MAKEOVER_SOURCE")) + "/docs/layout-format.md");
    std::stringstream doc;
    doc << in.rdbuf();
    const std::string text = doc.str();
    const std::size_t heading = text.find("## A complete example");
    ASSERT_NE(heading, std::string::npos);
    // The search starts at the heading, so JSON blocks earlier in the document are passed over.
    // The 8 is the length of the opening fence with its line break: three backticks, four letters
    // and one newline.
    const std::size_t start = text.find("```json\n", heading) + 8;
    const std::string example = text.substr(start, text.find("```", start) - start);
    // The read functions take the layout's text instead of opening a file. Tree and timeline are
    // both read from the same text, so the documented example has to satisfy both readers.
    Widget* root = LayoutLoader::readNodeTree(example, "example.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(findNode<LoadingBar>(root, "LoadingBar_1"), nullptr);
    Timeline* timeline = LayoutLoader::readTimeline(example, "example.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->hasAnimation("blink"));
}

// Separate from LayoutLoaderTest so that no layout is loaded before the test body runs and starts
// its log capture.
class LayoutLoaderErrorTest : public ui_test::UiTest {};

TEST_F(LayoutLoaderErrorTest, MissingFileIsNullAndNamed) {
    support::LogCapture log;
    EXPECT_EQ(LayoutLoader::loadNodeTree("no_such_layout.csb"), nullptr);
    EXPECT_EQ(LayoutLoader::loadTimeline("no_such_layout.csb"), nullptr);
    EXPECT_TRUE(log.contains("LAYOUT: layout not loaded (no_such_layout.csb): no such file"));
}

// Files that cannot be read as layouts at all: neither the tree nor the timeline loads.
struct BrokenCase {
    const char* file;
    const char* problem; // part of the log line
    // True when loadNodeTree must return null for the file; false means that it must return a tree
    // despite the fault.
    bool treeBroken;
    // The same for loadTimeline, judged independently of the tree.
    bool timelineBroken;
};

// The first five rows fail before there is a usable root object, so both loads break. After them
// come faults in the nodes, which leave the timeline readable, and the last four are faults in the
// animation data, which leave the tree readable. For example, no_type.csb gives no tree but still
// gives a timeline. A new row needs both flags set to match.
const BrokenCase brokenCases[] = {
    {"empty.csb", "not JSON", true, true},
    {"truncated.csb", "not JSON", true, true},
    {"not_an_object.csb", "the document is not an object", true, true},
    {"no_root.csb", "no \"root\" node object", true, true},
    {"root_not_object.csb", "no \"root\" node object", true, true},
    {"no_type.csb", "no \"type\" string", true, false},
    {"no_name.csb", "no \"name\" string", true, false},
    {"no_children.csb", "no \"children\" array", true, false},
    {"child_not_object.csb", "a child node is not an object", true, false},
    {"short_position.csb", "\"position\" must be two numbers", true, false},
    {"opacity_too_big.csb", "\"opacity\" must be a whole number from 0 to 255", true, false},
    {"huge_scale.csb", "\"scale\" must be two numbers", true, false},
    {"negative_font_size.csb", "\"fontSize\" must be a font size from 1 to 500", true, false},
    {"texture_not_string.csb", "\"texture\" must be a string", true, false},
    {"root_not_widget.csb", "the root node is not a widget", true, false},
    {"atlas_without_sheet.csb", "needs \"charMap\" and \"itemSize\"", true, false},
    {"particle_without_file.csb", "node \"Particle_1\": \"file\" must be given", true, false},
    {"too_deep.csb", "nodes nest deeper than 64", true, false},
    {"animation_backwards.csb", "start <= end", false, true},
    {"unknown_property.csb", "unknown track property \"colour\"", false, true},
    {"track_without_keys.csb", "non-empty \"keys\" array", false, true},
    {"timeline_without_animations.csb", "no \"animations\" array", false, true},
};

TEST_F(LayoutLoaderErrorTest, BrokenFilesGiveNullAndOneLineNamingFileAndProblem) {
    for (const BrokenCase& c : brokenCases) {
        // Adds the file's name to failure messages, which would otherwise not tell the rows apart.
        SCOPED_TRACE(c.file);
        // A new capture for each row, so that a line logged for an earlier file cannot satisfy the
        // checks for this one.
        support::LogCapture log;
        Widget* tree = LayoutLoader::loadNodeTree(c.file);
        Timeline* timeline = LayoutLoader::loadTimeline(c.file);
        // Comparing the two truth values checks both directions: a broken part must be null, and
        // an intact part must not be.
        EXPECT_EQ(tree == nullptr, c.treeBroken);
        EXPECT_EQ(timeline == nullptr, c.timelineBroken);
        EXPECT_TRUE(log.contains(std::string("LAYOUT: layout not loaded (") + c.file + "): ")) << log.lines().size();
        EXPECT_TRUE(log.contains(c.problem));
        // Releases what this row's loads left in the pool before the next row starts. The tree and
        // timeline pointers must not be used after this.
        AutoreleasePool::instance().drain();
    }
}

TEST_F(LayoutLoaderErrorTest, UnknownTypesAndMissingPicturesLeaveOnlyThemOut) {
    support::LogCapture log;
    Widget* root = LayoutLoader::loadNodeTree("leftovers.csb");
    ASSERT_NE(root, nullptr);
    // A missing picture costs only the picture: Image_missing stays in the tree. A node of unknown
    // type is dropped altogether, and Image_under must not turn up anywhere in the tree either.
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"Image_missing", "Image_kept"}));
    EXPECT_EQ(findNode(root, "Image_under"), nullptr);
    EXPECT_TRUE(log.contains("LAYOUT: node left out (leftovers.csb): node \"Fx_glow\" has the unknown type \"Glow\""));
    EXPECT_TRUE(log.contains(
        "LAYOUT: picture not found (leftovers.csb): node \"Image_missing\" names \"no_such_picture.png\""));
    // Unlike the image, this particle node is itself left out.
    EXPECT_TRUE(log.contains("LAYOUT: node left out (leftovers.csb): node \"Particle_missing\""));
}

TEST_F(LayoutLoaderErrorTest, FileThatNestsItselfStopsAtOnce) {
    support::LogCapture log;
    Widget* root = LayoutLoader::loadNodeTree("nests_itself.csb");
    ASSERT_NE(root, nullptr);
    // Only the node that would nest the file again is dropped; the outer tree still loads with its
    // other child.
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"Image_kept"}));
    EXPECT_TRUE(log.contains("nests \"nests_itself.csb\" inside itself"));
}

} // namespace
