// The layouts of the make-up, dress-up and camera rooms, the photo and magazine forms, the completion screens,
// the results panel and the small reward forms, as built into the assets folder: every node the forms look up
// is there, of the kind they use it as, in both language variants, and the timelines they play exist.
#include "engine/core/FileSystem.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/GlTestFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Timeline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "LayoutLookups.h"

namespace {

using namespace layout_lookups;

// Appends one entry per number with both ends included, so the range 1 to 17 adds "Image_1" up to
// "Image_17". Numbers are written without leading zeros, and a range whose first number is above
// its last adds nothing.
void addNumbered(std::vector<Looked>& nodes, const std::string& parent, const std::string& prefix, int first, int last,
                 Kind kind) {
    for (int n = first; n <= last; ++n) {
        nodes.push_back({parent, prefix + std::to_string(n), kind});
    }
}

// The submenu entries that the make-up and dress lists have in common. The camera list spells out
// its own, because there the submenu panel hangs inside "Panel_zhaoxiangguan".
void addSubmenu(std::vector<Looked>& nodes) {
    nodes.push_back({"", "Panel_submenu_bg", Kind::Panel});
    nodes.push_back({"Panel_submenu_bg", "ScrollView_submenu", Kind::Scroll});
    nodes.push_back({"Panel_submenu_bg", "Image_templete", Kind::Image});
}

// Builds 47 entries: the three panels, 17 tool icons, 17 "Image_di_" pictures, seven pictures
// under "Panel_star" and the three submenu nodes. "Image_1" to "Image_7" are asked for under two
// parents, so the parent name in an entry is what tells them apart.
std::vector<Looked> makeupNodes() {
    std::vector<Looked> nodes = {
        {"", "Panel_menu_bg", Kind::Panel}, {"", "Panel_daojulan", Kind::Panel}, {"", "Panel_star", Kind::Panel}};
    // The 17 here has to match the page table in MakeupToolsSitOnTheirPages, which places each of
    // these icons on a page. A new tool needs a change in both.
    addNumbered(nodes, "Panel_daojulan", "Image_", 1, 17, Kind::Image);
    addNumbered(nodes, "Panel_daojulan", "Image_di_", 1, 17, Kind::Image);
    addNumbered(nodes, "Panel_star", "Image_", 1, 7, Kind::Image);
    addSubmenu(nodes);
    return nodes;
}

// Unlike the make-up list, this one asks for no "Panel_menu_bg" and no "Image_di_" pictures. Its
// seven tools are the ones whose places DressCarouselStartsCentredOnTheThirdTool checks.
std::vector<Looked> dressNodes() {
    std::vector<Looked> nodes = {{"", "Panel_daojulan", Kind::Panel}, {"", "Panel_star", Kind::Panel}};
    addNumbered(nodes, "Panel_daojulan", "Image_", 1, 7, Kind::Image);
    addNumbered(nodes, "Panel_star", "Image_", 1, 7, Kind::Image);
    addSubmenu(nodes);
    return nodes;
}

// Each entry names its own parent, so a deep chain is spelled link by link: "Panel_paizhao",
// "Image_jiaoju", "ScrollView_Scroll", "Image_kedu". The pointer "Image_zhizhen" is asked for
// under "Panel_paizhao" and not under the scroll view, because the scale moves while the pointer
// stands still.
std::vector<Looked> cameraNodes() {
    return {{"", "Panel_zhaoxiangguan", Kind::Panel},
            {"Panel_zhaoxiangguan", "Button_danfan", Kind::Button},
            {"Panel_zhaoxiangguan", "Button_house", Kind::Button},
            {"Panel_zhaoxiangguan", "Panel_submenu_bg", Kind::Panel},
            {"Panel_submenu_bg", "ScrollView_submenu", Kind::Scroll},
            {"Panel_submenu_bg", "Image_templete", Kind::Image},
            {"", "Image_jiaojuan", Kind::Image},
            {"", "Panel_paizhao", Kind::Panel},
            {"Panel_paizhao", "Image_shiye", Kind::Image},
            {"Panel_paizhao", "Image_zhunxin", Kind::Image},
            {"Panel_paizhao", "Image_jiaoju", Kind::Image},
            {"Image_jiaoju", "ScrollView_Scroll", Kind::Scroll},
            {"ScrollView_Scroll", "Image_kedu", Kind::Image},
            {"Panel_paizhao", "Image_zhizhen", Kind::Image},
            {"Panel_paizhao", "Image_hand", Kind::Image},
            {"Panel_paizhao", "Button_paizhao", Kind::Button},
            {"Panel_paizhao", "Button_return", Kind::Button}};
}

// Serves "photo.csb" as it is and is the base of the magazine list, so a node added here is
// demanded of both layouts.
std::vector<Looked> pictureFormNodes() {
    return {{"", "Panel_geceng", Kind::Panel},
            {"", "Image_bg", Kind::Image},
            {"Image_bg", "Panel_photo", Kind::Panel},
            {"", "Button_email", Kind::Button},
            {"", "Button_photos", Kind::Button},
            {"", "Button_close", Kind::Button},
            {"", "Image_1", Kind::Image}};
}

// Takes the photo form's seven entries and adds two pictures under the same "Image_bg", which
// makes nine.
std::vector<Looked> magazineNodes() {
    std::vector<Looked> nodes = pictureFormNodes();
    nodes.push_back({"Image_bg", "Image_middle", Kind::Image});
    nodes.push_back({"Image_bg", "Image_top", Kind::Image});
    return nodes;
}

// Both language variants live in one layout here, so there is a single case for
// "common/Ani_glob.csb" and no "_cn" file. Each card has its own "AtlasLabel_1", which can be told
// apart by its parent alone.
std::vector<Looked> rewardCardNodes() {
    return {{"", "Image_1", Kind::Image},
            {"Image_1", "AtlasLabel_1", Kind::Atlas},
            {"", "Image_1_cn", Kind::Image},
            {"Image_1_cn", "AtlasLabel_1", Kind::Atlas}};
}

// One list checks both "buyTip.csb" and "buyTip_cn.csb", so a node renamed in one language fails
// that language's case.
std::vector<Looked> buyTipNodes() {
    return {{"", "Panel_geceng", Kind::Panel},
            {"", "Image_bg", Kind::Image},
            {"Image_bg", "Text_text", Kind::Text},
            {"Image_bg", "Image_starfish", Kind::Image},
            {"Image_bg", "AtlasLabel_gold", Kind::Atlas},
            {"Image_bg", "Button_yes", Kind::Button},
            {"Image_bg", "Button_no", Kind::Button}};
}

std::vector<Looked> congratulationNodes() {
    return {{"", "Panel_geceng", Kind::Panel}, {"", "Panel_pos", Kind::Panel}};
}

// Belongs to "nativeAd.csb" and its "_cn" twin. The layout named "welldone.csb" is checked with
// lightNodes instead.
std::vector<Looked> wellDoneNodes() {
    return {{"", "Panel_geceng", Kind::Panel},
            {"", "Image_bg", Kind::Image},
            {"", "Button_return", Kind::Button},
            {"", "Button_next", Kind::Button},
            {"", "Button_close", Kind::Button},
            {"", "Panel_1", Kind::Panel},
            {"Panel_1", "Button_more", Kind::Button},
            {"Panel_1", "Button_coins", Kind::Button},
            {"Button_coins", "Particle_1", Kind::Particle},
            {"Panel_1", "Button_dev", Kind::Button},
            {"", "Panel_sahua", Kind::Panel},
            {"", "Panel_2", Kind::Panel}};
}

std::vector<Looked> completeNodes() {
    return {{"", "Panel_geceng", Kind::Panel}, {"", "Image_1", Kind::Image}, {"", "Button_1", Kind::Button}};
}

// The list for "res/common/welldone.csb", whose case also names the timeline "animation".
std::vector<Looked> lightNodes() {
    return {{"", "Image_1", Kind::Image}};
}

// "Image_gold" is asked for twice, once beside the counter in "Panel_count" and once in
// "Image_reward"; a layout that holds one of them does not satisfy the other entry. "fb_di_1" is
// expected as a plain sprite, not as an image widget.
std::vector<Looked> resultsNodes() {
    std::vector<Looked> nodes = {{"", "Panel_10", Kind::Panel},
                                 {"Panel_10", "fb_di_1", Kind::Sprite},
                                 {"Panel_10", "Button_camera", Kind::Button},
                                 {"Panel_10", "Button_face", Kind::Button},
                                 {"", "Panel_1_0", Kind::Panel},
                                 {"", "Panel_count", Kind::Panel},
                                 {"Panel_count", "Image_gold", Kind::Image},
                                 {"Panel_count", "AtlasLabel_count", Kind::Atlas},
                                 {"", "Image_reward", Kind::Image},
                                 {"Image_reward", "Image_gold", Kind::Image},
                                 {"Image_reward", "AtlasLabel_coins", Kind::Atlas},
                                 {"Image_reward", "Button_get", Kind::Button},
                                 {"Image_reward", "Button_double", Kind::Button},
                                 {"Button_double", "Particle_1", Kind::Particle},
                                 {"Image_reward", "Button_con", Kind::Button},
                                 {"", "Image_reporter", Kind::Image}};
    addNumbered(nodes, "Image_reporter", "Image_", 1, 4, Kind::Image);
    return nodes;
}

// The same three "Panel_count" entries as in resultsNodes, with nothing else asked of this layout.
std::vector<Looked> luckyCounterNodes() {
    return {{"", "Panel_count", Kind::Panel},
            {"Panel_count", "Image_gold", Kind::Image},
            {"Panel_count", "AtlasLabel_count", Kind::Atlas}};
}

// The parameter is there for the TEST_P below. The TEST_F tests share the fixture without having a
// parameter, so they must not call GetParam(), which GoogleTest aborts on when none is set.
class ContentFormLayouts : public AssetsTest, public ::testing::WithParamInterface<LayoutCase> {};

// Runs once per row of the table below, so a new layout is covered by adding a row and, if its
// nodes differ, a list function.
TEST_P(ContentFormLayouts, EveryNodeTheFormsLookUpIsThere) {
    expectLookups(GetParam());
}

// A row holds the layout file, the function that builds its list and the timeline the form plays,
// or nullptr where none is named. The timelines are not all called the same: the "nativeAd" pair
// has "animation0", the others that name one have "animation".
INSTANTIATE_TEST_SUITE_P(
    Forms, ContentFormLayouts,
    ::testing::Values(
        LayoutCase{"makeup.csb", makeupNodes, nullptr}, LayoutCase{"dress.csb", dressNodes, nullptr},
        LayoutCase{"camera.csb", cameraNodes, nullptr}, LayoutCase{"magazine_cn.csb", magazineNodes, nullptr},
        LayoutCase{"photo.csb", pictureFormNodes, nullptr}, LayoutCase{"common/Ani_glob.csb", rewardCardNodes, nullptr},
        LayoutCase{"buyTip.csb", buyTipNodes, nullptr}, LayoutCase{"buyTip_cn.csb", buyTipNodes, nullptr},
        LayoutCase{"congratulation.csb", congratulationNodes, nullptr},
        LayoutCase{"nativeAd.csb", wellDoneNodes, "animation0"},
        LayoutCase{"nativeAd_cn.csb", wellDoneNodes, "animation0"}, LayoutCase{"complete.csb", completeNodes, nullptr},
        LayoutCase{"complete_cn.csb", completeNodes, nullptr},
        LayoutCase{"res/common/welldone.csb", lightNodes, "animation"},
        LayoutCase{"jiesuan.csb", resultsNodes, "animation"}, LayoutCase{"jiesuan_cn.csb", resultsNodes, "animation"},
        LayoutCase{"jiesuan_lucky.csb", luckyCounterNodes, nullptr}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        // GoogleTest accepts letters, digits and underscores in a test name, so folder and
        // extension are cut: "res/common/welldone.csb" becomes "welldone". Names must also be
        // unique, so two rows may not share a base name even when their folders differ.
        std::string name = info.param.file;
        // Without a slash rfind returns npos, and npos + 1 wraps to 0, so a bare name such as
        // "makeup.csb" is kept whole.
        name = name.substr(name.rfind('/') + 1);
        return name.substr(0, name.find('.'));
    });

// The make-up tool bar holds each page's tools inside that page's 640 units, clear of the room bar's arrows and
// of each other, so every tool can be touched on its own page and none shows on another.
TEST_F(ContentFormLayouts, MakeupToolsSitOnTheirPages) {
    engine::ui::Widget* root = engine::ui::LayoutLoader::loadNodeTree("makeup.csb");
    ASSERT_NE(root, nullptr);
    // The icons are searched for below the bar and not from the root, because "Panel_star" has an
    // "Image_1" to "Image_7" of its own.
    engine::Node* bar = engine::ui::findNode(root, "Panel_daojulan");
    ASSERT_NE(bar, nullptr);
    // The index in the outer list is the page. Within a page the tools stand in order from left to
    // right, which the overlap check relies on; tool 11 belongs to page 1, to the right of tool 4.
    // Each number from 1 to 17 occurs once.
    const std::vector<std::vector<int>> pages = {{1, 2},  {3, 4, 11},   {5, 6, 7}, {8, 12},
                                                 {9, 13}, {10, 14, 15}, {16, 17}};
    for (size_t page = 0; page < pages.size(); ++page) {
        // Starts anew on each page, below any left edge that passes the margin check, so the first
        // icon has no neighbour to clear.
        float previousRight = -1.0f;
        for (int n : pages[page]) {
            engine::Node* icon = engine::ui::findNode(bar, "Image_" + std::to_string(n));
            ASSERT_NE(icon, nullptr) << n;
            // Half of the width as drawn, with the scale included: an icon 100 wide at scale 0.8
            // gives 40. Adding and subtracting it around the position takes the icon to be
            // anchored at its middle.
            const float half = icon->getContentSize().width * icon->getScaleX() * 0.5f;
            // Turns the place in the bar into a place on the page. Page 2 begins at 1280, so an
            // icon at 1600 stands at 320, the middle of its page.
            const float x = icon->getPosition().x - 640.0f * static_cast<float>(page);
            // The two limits leave 60 units free at either side of the 640, so the icons of a page
            // share a strip of 520 units.
            EXPECT_GE(x - half, 60.0f) << "tool icon " << n << " on page " << page;
            EXPECT_LE(x + half, 580.0f) << "tool icon " << n << " on page " << page;
            // The comparison is strict, so icons whose edges just touch fail too.
            EXPECT_GT(x - half, previousRight) << "tool icon " << n << " overlaps its neighbour";
            previousRight = x + half;
        }
    }
}

// The carousel starts on its third tool: the icons stand where the carousel puts them for that index.
TEST_F(ContentFormLayouts, DressCarouselStartsCentredOnTheThirdTool) {
    engine::ui::Widget* root = engine::ui::LayoutLoader::loadNodeTree("dress.csb");
    ASSERT_NE(root, nullptr);
    // The places are 128 units apart, with the third at 320, the middle of a 640 unit page. The
    // last two, at 704 and 832, lie beyond its right edge.
    const float xs[] = {64, 192, 320, 448, 576, 704, 832};
    // The centred tool has scale 1.2, its direct neighbours 1.0 and those further away 0.8. Should
    // the starting index change, both tables have to shift together.
    const float scales[] = {0.8f, 1.0f, 1.2f, 1.0f, 0.8f, 0.8f, 0.8f};
    for (int i = 0; i < 7; ++i) {
        // The tables count from 0 and the node names from 1, so the centred tool at index 2 is
        // "Image_3".
        engine::Node* icon = engine::ui::findNode(root, "Image_" + std::to_string(i + 1));
        ASSERT_NE(icon, nullptr) << i;
        EXPECT_FLOAT_EQ(icon->getPosition().x, xs[i]) << i;
        EXPECT_FLOAT_EQ(icon->getScaleX(), scales[i]) << i;
    }
}

// The zoom reads the pointer on the scale: at the list's bottom it must stand 54 units up the scale, at its top
// 199, so the zoom runs from the far place (scale 1.0) to the near one (2.1).
TEST_F(ContentFormLayouts, CameraPointerSpansTheZoomRange) {
    engine::ui::Widget* root = engine::ui::LayoutLoader::loadNodeTree("camera.csb");
    ASSERT_NE(root, nullptr);
    // The cast gives null both for a missing node and for one of another kind. The type is needed
    // because the inner container's size is read from it below.
    auto* list = dynamic_cast<engine::ui::ScrollView*>(engine::ui::findNode(root, "ScrollView_Scroll"));
    engine::Node* scale = engine::ui::findNode(root, "Image_kedu");
    engine::Node* pointer = engine::ui::findNode(root, "Image_zhizhen");
    ASSERT_TRUE(list != nullptr && scale != nullptr && pointer != nullptr);
    // Height of the pointer above the list's origin. The scale's position is measured in the
    // list's content, so the two can be compared.
    const float pointerInList = pointer->getPosition().y - list->getPosition().y;
    // The bottom edge lies below the position by the anchor's share of the height: at position
    // 150, with a height of 300 and an anchor of 0.5, the bottom is at 0.
    const float scaleBottom = scale->getPosition().y - scale->getContentSize().height * scale->getAnchorPoint().y;
    // How far the content can scroll: its full height less the part that is visible at once.
    const float travel = list->getInnerContainerSize().height - list->getContentSize().height;
    // Scrolling from one end of the list to the other adds the travel to the pointer's reading, so
    // this pair of checks also fixes the travel at 199 - 54 = 145 units. A taller list needs
    // taller content to match.
    EXPECT_FLOAT_EQ(pointerInList - scaleBottom, 54.0f);
    EXPECT_FLOAT_EQ(pointerInList - scaleBottom + travel, 199.0f);
    // The scale picture must reach the highest reading, or the pointer would stand past its end
    // when fully zoomed in.
    EXPECT_GE(scale->getContentSize().height, 199.0f);
}

// The photo is the window's capture stretched over "Panel_photo": the area keeps the window's 2:3 shape.
TEST_F(ContentFormLayouts, PhotoAreasKeepTheWindowsShape) {
    // The file name is added to each message, since both layouts run in one test and would
    // otherwise fail alike.
    for (const char* file : {"magazine_cn.csb", "photo.csb"}) {
        engine::ui::Widget* root = engine::ui::LayoutLoader::loadNodeTree(file);
        ASSERT_NE(root, nullptr) << file;
        engine::Node* photo = engine::ui::findNode(root, "Panel_photo");
        ASSERT_NE(photo, nullptr) << file;
        // A ratio of 2:3 means the height is one and a half times the width, so an area 400 wide
        // must be 600 high. Any other shape would distort the stretched picture.
        EXPECT_FLOAT_EQ(photo->getContentSize().width * 1.5f, photo->getContentSize().height) << file;
    }
}

} // namespace
