// The room layouts, as built into the assets folder: every node the game scene, the background form, the
// character layer and the spa room look up is there, of the kind they use it as.
#include "engine/core/FileSystem.h"
#include "engine/render/GlTestFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "LayoutLookups.h"

namespace {

using namespace layout_lookups;

// Names with a counter ("Image_" + n for n = first … last), as the forms build them.
void addNumbered(std::vector<Looked>& nodes, const std::string& parent, const std::string& prefix, int first, int last,
                 Kind kind) {
    // The last number is included: 1 to 20 gives twenty entries.
    for (int n = first; n <= last; ++n) {
        nodes.push_back({parent, prefix + std::to_string(n), kind});
    }
}

// Four of the room panels have a picture called "Image_bg", so each entry carries its panel's
// name. "Panel_Camera" differs with "Image_bg2", and "Panel_guang" is asked for in the spa and
// make-up rooms alone.
std::vector<Looked> backgroundNodes() {
    std::vector<Looked> nodes = {
        {"", "Panel_Spa", Kind::Panel},
        {"Panel_Spa", "Image_bg", Kind::Image},
        {"Panel_Spa", "Panel_guang", Kind::Panel},
        {"", "Panel_Makeup", Kind::Panel},
        {"Panel_Makeup", "Image_bg", Kind::Image},
        {"Panel_Makeup", "Panel_guang", Kind::Panel},
        {"", "Panel_Dress", Kind::Panel},
        {"Panel_Dress", "Image_bg", Kind::Image},
        {"", "Panel_Camera", Kind::Panel},
        {"Panel_Camera", "Image_bg2", Kind::Image},
        {"", "Panel_Paizhao", Kind::Panel},
        {"Panel_Paizhao", "Image_bg", Kind::Image},
    };
    addNumbered(nodes, "", "Panel_", 1, 2, Kind::Panel); // the results backgrounds
    return nodes;
}

// The character is split over two panels: seven face and body pictures under "Panel_person", and
// ten pictures and two sprites under "Panel_2". A part moved to the other panel has to move to the
// other loop.
std::vector<Looked> personNodes() {
    std::vector<Looked> nodes = {{"", "Panel_person", Kind::Panel}, {"", "Panel_2", Kind::Panel}};
    for (const char* name : {"Image_yanbai_left", "Image_yanbai_right", "Image_eyeball_left", "Image_eyeball_right",
                             "Image_shangbanshen", "Image_biyanLeft", "Image_biyanRight"}) {
        nodes.push_back({"Panel_person", name, Kind::Image});
    }
    for (const char* name : {"Image_xiabanshen", "Image_yifu", "Image_yingzi", "Image_toufa", "Image_shangyi",
                             "Image_duanqun", "Image_wazi", "Image_xianglian", "Image_erhuan", "Image_toushi"}) {
        nodes.push_back({"Panel_2", name, Kind::Image});
    }
    // These two are expected as plain sprites, which is why they stay out of the loop of image
    // widgets above.
    nodes.push_back({"Panel_2", "monster_shoes01_1", Kind::Sprite});
    nodes.push_back({"Panel_2", "sprite_ditan", Kind::Sprite});
    return nodes;
}

// The tool icons and the "Panel_star" pictures both use the prefix "Image_", so "Image_1" to
// "Image_8" are asked for under two parents.
std::vector<Looked> spaNodes() {
    std::vector<Looked> nodes = {{"", "Panel_menu_bg", Kind::Panel},
                                 {"", "Panel_daojulan", Kind::Panel},
                                 {"", "Panel_star", Kind::Panel},
                                 {"", "Panel_submenu_bg", Kind::Panel},
                                 {"Panel_submenu_bg", "ScrollView_submenu", Kind::Scroll},
                                 {"Panel_submenu_bg", "Image_templete", Kind::Image}};
    // The 20 must agree with the page table in SpaToolsSitOnTheirPages, where each of these icons
    // has its page.
    addNumbered(nodes, "Panel_daojulan", "Image_", 1, 20, Kind::Image);
    addNumbered(nodes, "Panel_daojulan", "Image_di_", 1, 20, Kind::Image);
    addNumbered(nodes, "Panel_star", "Image_", 1, 8, Kind::Image);
    return nodes;
}

// The parameter serves the TEST_P. The TEST_F below has none and must not call GetParam().
class ContentLayouts : public AssetsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ContentLayouts, EveryNodeTheRoomsLookUpIsThere) {
    expectLookups(GetParam());
}

// These rows name a file and its list but no timeline, so for the rooms the nodes alone are
// stated.
INSTANTIATE_TEST_SUITE_P(Rooms, ContentLayouts,
                         ::testing::Values(LayoutCase{"Background.csb", backgroundNodes},
                                           LayoutCase{"person.csb", personNodes}, LayoutCase{"spa.csb", spaNodes}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             // The files lie directly in the assets folder, so cutting the
                             // extension is enough: "spa.csb" gives "spa". A row with a folder in
                             // its path would put a slash into the test name, which GoogleTest
                             // rejects.
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The tool bar holds page n's tools between the room bar's arrows (x 20 … 120 and 520 … 620 of every page),
// and no two icons of a page overlap, so every tool can be touched on its own page and none shows on another.
TEST_F(ContentLayouts, SpaToolsSitOnTheirPages) {
    engine::ui::Widget* root = engine::ui::LayoutLoader::loadNodeTree("spa.csb");
    ASSERT_NE(root, nullptr);
    // Searching from the bar keeps the equally named pictures of "Panel_star" out of the result.
    engine::Node* bar = engine::ui::findNode(root, "Panel_daojulan");
    ASSERT_NE(bar, nullptr);
    // Tools 1 to 20 in rising order over eight pages, each page listed from left to right. The
    // position in the outer list is the page number used for the offset below.
    const std::vector<std::vector<int>> pages = {{1, 2},  {3, 4},       {5, 6},           {7, 8},
                                                 {9, 10}, {11, 12, 13}, {14, 15, 16, 17}, {18, 19, 20}};
    for (size_t page = 0; page < pages.size(); ++page) {
        // Reset for each page, so an icon is compared with its left neighbour on the same page and
        // not with the last one of the page before.
        float previousRight = -1.0f;
        for (int n : pages[page]) {
            engine::Node* icon = engine::ui::findNode(bar, "Image_" + std::to_string(n));
            ASSERT_NE(icon, nullptr) << n;
            // Uses the drawn width, scale included, and takes the position as the icon's middle.
            const float half = icon->getContentSize().width * icon->getScaleX() * 0.5f;
            // Subtracts the page's start: page 6 begins at 3840, so an icon at 4000 stands at 160
            // on its page.
            const float x = icon->getPosition().x - 640.0f * static_cast<float>(page);
            // The free strip between the arrows is 400 units wide. Page 6 has four icons, so
            // together they must be narrower than 400 to fit without touching.
            EXPECT_GE(x - half, 120.0f) << "tool icon " << n << " on page " << page;
            EXPECT_LE(x + half, 520.0f) << "tool icon " << n << " on page " << page;
            EXPECT_GT(x - half, previousRight) << "tool icon " << n << " overlaps its neighbour";
            previousRight = x + half;
        }
    }
}

} // namespace
