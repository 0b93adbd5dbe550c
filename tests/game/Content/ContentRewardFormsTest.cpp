// The layouts of the hub's reward forms (settings, daily sign-in, achievements, lucky draw, video and rating
// offers, shop) and the gift box that drops into the hub, as built into the assets folder:
// every node the forms look up is there, of the kind they use it as, in both language variants; the timelines
// they play exist, and the particle effects they add load with their pictures.
#include "engine/anim/Attachment.h"
#include "engine/anim/SkeletonBounds.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/core/FileSystem.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/GlTestFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "LayoutLookups.h"

namespace {

using namespace layout_lookups;

// One frame at 60 frames a second; the gift box test advances by it, so its 4 s are about 240
// steps.
constexpr float kStep = 1.0f / 60.0f;

// Three sprites that several boards have in common. The glow's name is passed in because it
// differs: "biaoti_guang_1" on the settings and video boards, "biaoti_guang" on the sign-in board.
void addDecorations(std::vector<Looked>& nodes, const std::string& board, const char* glow) {
    nodes.push_back({board, glow, Kind::Sprite});
    nodes.push_back({board, "tanuang_dian_01", Kind::Sprite});
    nodes.push_back({board, "tanuang_dian_02", Kind::Sprite});
}

// The layout has two boards with the same ten widgets and decorations. "Button_home" is listed
// outside the loop for "Image_bg" alone, since HomeSettingsPanelHasNoHomeButton demands that the
// other board lacks it.
std::vector<Looked> settingsNodes() {
    std::vector<Looked> nodes = {{"", "Panel_geceng", Kind::Panel}, {"Image_bg", "Button_home", Kind::Button}};
    for (const char* board : {"Image_bg", "Image_bg_home"}) {
        nodes.push_back({"", board, Kind::Image});
        addDecorations(nodes, board, "biaoti_guang_1");
        // These names occur on both boards, so each is asked for once per board with the board as
        // its parent. A button missing from one board is not hidden by its twin on the other.
        for (const char* name : {"Button_music_on", "Button_music_off", "Button_sound_on", "Button_sound_off",
                                 "Button_forparents", "Button_share", "Button_rate", "Button_face"}) {
            nodes.push_back({board, name, Kind::Button});
        }
        nodes.push_back({board, "Image_close", Kind::Image});
    }
    nodes.push_back({"Button_face", "jb", Kind::Sprite});
    return nodes;
}

// The seven days are added by the loop at the end, except for the label of day seven, which stands
// in the first list because it is a picture and not a text.
std::vector<Looked> signinNodes() {
    std::vector<Looked> nodes = {{"", "Panel_geceng", Kind::Panel},
                                 {"", "Image_bg", Kind::Image},
                                 {"Image_bg", "Image_close", Kind::Image},
                                 {"Image_bg", "Text_today", Kind::Text},
                                 {"Image_bg", "Image_board", Kind::Image},
                                 {"Image_bg", "Image_jindutiao_bg", Kind::Image},
                                 {"Image_jindutiao_bg", "LoadingBar_1", Kind::Bar},
                                 {"Image_jindutiao_bg", "Image_gold1", Kind::Image},
                                 {"Image_jindutiao_bg", "Image_gold2", Kind::Image},
                                 {"", "Panel_count", Kind::Panel},
                                 {"Panel_count", "Image_gold", Kind::Image},
                                 {"Panel_count", "AtlasLabel_count", Kind::Atlas},
                                 {"Image_bg", "Button_get", Kind::Button},
                                 {"Image_board", "Text_7", Kind::Image}};
    addDecorations(nodes, "Image_bg", "biaoti_guang");
    // Each day has a picture, a sprite behind it and a second picture. Their names are not formed
    // alike: "Image_daojubg_3" has an underscore before the number, "Image_duihao3" has none.
    for (int d = 1; d <= 7; ++d) {
        const std::string day = std::to_string(d);
        nodes.push_back({"Image_board", "Image_" + day, Kind::Image});
        nodes.push_back({"Image_board", "Image_daojubg_" + day, Kind::Sprite});
        nodes.push_back({"Image_board", "Image_duihao" + day, Kind::Image});
        // Day seven is left out because its "Text_7" is listed above as an image. Without the
        // condition the same node would be asked for as two kinds, and one of them would have to
        // fail.
        if (d < 7) {
            nodes.push_back({"Image_board", "Text_" + day, Kind::Text});
        }
    }
    return nodes;
}

// The small layout "res/signin/ani_lizi.csb", with two particle nodes and the timeline
// "animation0".
std::vector<Looked> todayMarkNodes() {
    return {{"", "Particle_1", Kind::Particle}, {"", "Particle_2", Kind::Particle}};
}

// Builds 23 entries. "Image_2" is the board whose place above the dim layer is checked in
// AchievementBoardSitsAboveItsDimLayer. The bar, the button and the names added by the loops all
// belong to "Image_bg".
std::vector<Looked> achievementNodes() {
    std::vector<Looked> nodes = {{"", "Panel_geceng", Kind::Panel},
                                 {"", "Image_2", Kind::Image},
                                 {"", "Image_close", Kind::Image},
                                 {"", "ScrollView_cheng", Kind::Scroll},
                                 {"", "Image_gold_bg", Kind::Image},
                                 {"Image_gold_bg", "Image_game", Kind::Image},
                                 {"Image_gold_bg", "Image_gold", Kind::Image},
                                 {"Image_gold_bg", "AtlasLabel_value", Kind::Atlas},
                                 {"Image_gold_bg", "Image_plus", Kind::Image},
                                 {"", "Image_bg", Kind::Image},
                                 {"Image_bg", "Button_1", Kind::Button},
                                 {"Image_bg", "LoadingBar_1", Kind::Bar}};
    // The "message" nodes are expected as pictures and not as text widgets, whatever their names
    // suggest.
    for (const char* name : {"Image_icon", "Image_dollar", "message_1", "message_0", "message_0_1", "message_0_2",
                             "Image_fuhao", "load_bg"}) {
        nodes.push_back({"Image_bg", name, Kind::Image});
    }
    // Digits drawn from an atlas, which is a different kind from both pictures and texts and so
    // needs its own loop.
    for (const char* name : {"atl_num", "AtlasLabel_1", "AtlasLabel_bai"}) {
        nodes.push_back({"Image_bg", name, Kind::Atlas});
    }
    return nodes;
}

std::vector<Looked> luckyNodes() {
    std::vector<Looked> nodes = {
        {"", "Panel_geceng", Kind::Panel}, {"", "Image_bg", Kind::Image}, {"", "Image_close", Kind::Image}};
    // The cards count from 1 but the picture inside each counts from 0: "Button_1" holds
    // "Image_bg_0" and "Button_4" holds "Image_bg_3".
    for (int k = 1; k <= 4; ++k) {
        const std::string card = "Button_" + std::to_string(k);
        nodes.push_back({"", card, Kind::Button});
        nodes.push_back({card, "Image_bg_" + std::to_string(k - 1), Kind::Image});
    }
    return nodes;
}

// The nodes of "res/common/LuckyAction.csb". Its case also names the timeline "animation0".
std::vector<Looked> luckyRevealNodes() {
    return {{"", "Image_1", Kind::Image}, {"", "Image_2", Kind::Image},       {"", "Image_3", Kind::Image},
            {"", "Image_4", Kind::Image}, {"", "Particle_1", Kind::Particle}, {"", "Particle_2", Kind::Particle},
            {"", "Panel_1", Kind::Panel}, {"", "Panel_1_0", Kind::Panel},     {"", "Panel_1_1", Kind::Panel}};
}

// The two panels carry the same six nodes, three of them decorations. "Panel_1" is asked for
// inside "Panel_video" alone, so it stays out of the loop.
std::vector<Looked> videoNodes() {
    std::vector<Looked> nodes = {
        {"", "Panel_geceng", Kind::Panel}, {"", "Panel_rate", Kind::Panel}, {"Panel_video", "Panel_1", Kind::Panel}};
    for (const char* panel : {"Panel_video", "Panel_video_bao"}) {
        nodes.push_back({"", panel, Kind::Panel});
        addDecorations(nodes, panel, "biaoti_guang_1");
        nodes.push_back({panel, "Image_bg", Kind::Image});
        nodes.push_back({panel, "Button_video", Kind::Button});
        nodes.push_back({panel, "Button_close", Kind::Button});
    }
    return nodes;
}

// This layout and the shop name their nodes in another style, "Btn_Close" where other forms have
// "Button_close" or "Image_close". Names have to be copied exactly, capitals included.
std::vector<Looked> rateNodes() {
    return {{"", "Panel_Game", Kind::Panel},
            {"", "Img_Center", Kind::Image},
            {"Img_Center", "Btn_Close", Kind::Button},
            {"Img_Center", "Img_Get", Kind::Image}};
}

// The two free items are not alike: the second has a price text and a picture with a time text
// inside it, while of the first nothing but the button is asked for.
std::vector<Looked> shopNodes() {
    return {{"", "Panel_Game", Kind::Panel},
            {"", "Img_Center", Kind::Image},
            {"Img_Center", "Btn_Close", Kind::Button},
            {"Img_Center", "Img_gold", Kind::Image},
            {"Img_Center", "Img_daoju", Kind::Image},
            {"Img_Center", "Panel_Content", Kind::Panel},
            {"Img_Center", "Panel_daoju", Kind::Panel},
            {"Panel_Content", "Btn_free_Item1", Kind::Button},
            {"Panel_Content", "Btn_free_Item2", Kind::Button},
            {"Btn_free_Item2", "Image_time", Kind::Image},
            {"Image_time", "Text_time", Kind::Text},
            {"Btn_free_Item2", "Text_pay", Kind::Text}};
}

// The parameter is read by the TEST_P alone. The other tests of this fixture are TEST_F and must
// not call GetParam().
class ContentRewardForms : public AssetsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ContentRewardForms, EveryNodeTheFormsLookUpIsThere) {
    expectLookups(GetParam());
}

// Files that come in a plain and a "_cn" version share one list function, so both languages have
// to offer the same nodes. The sign-in particles, the lucky reveal, the rating form and the shop
// have one file each.
INSTANTIATE_TEST_SUITE_P(
    Forms, ContentRewardForms,
    ::testing::Values(LayoutCase{"settingbox.csb", settingsNodes, nullptr},
                      LayoutCase{"settingbox_cn.csb", settingsNodes, nullptr},
                      LayoutCase{"signin.csb", signinNodes, nullptr}, LayoutCase{"signin_cn.csb", signinNodes, nullptr},
                      LayoutCase{"res/signin/ani_lizi.csb", todayMarkNodes, "animation0"},
                      LayoutCase{"Achievement.csb", achievementNodes, nullptr},
                      LayoutCase{"Achievement_cn.csb", achievementNodes, nullptr},
                      LayoutCase{"UIlucky.csb", luckyNodes, nullptr}, LayoutCase{"UIlucky_cn.csb", luckyNodes, nullptr},
                      LayoutCase{"res/common/LuckyAction.csb", luckyRevealNodes, "animation0"},
                      LayoutCase{"video.csb", videoNodes, nullptr}, LayoutCase{"video_cn.csb", videoNodes, nullptr},
                      LayoutCase{"imgs/xinzeng/Rate.csb", rateNodes, nullptr},
                      LayoutCase{"imgs/UI_Shop.csb", shopNodes, nullptr}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        std::string name = info.param.file;
        // Drops the folder, as "imgs/xinzeng/Rate.csb" must become "Rate" to be a valid test name.
        // For a file without a folder npos + 1 is 0 and nothing is cut.
        name = name.substr(name.rfind('/') + 1);
        return name.substr(0, name.find('.'));
    });

// The home screen's settings have no way home: its panel carries no home button.
TEST_F(ContentRewardForms, HomeSettingsPanelHasNoHomeButton) {
    for (const char* file : {"settingbox.csb", "settingbox_cn.csb"}) {
        engine::ui::Widget* root = engine::ui::LayoutLoader::loadNodeTree(file);
        ASSERT_NE(root, nullptr) << file;
        engine::Node* home = engine::ui::findNode(root, "Image_bg_home");
        ASSERT_NE(home, nullptr) << file;
        // The search starts at the home board. From the root it would find the "Button_home" of
        // the other board, "Image_bg", which is meant to be there.
        EXPECT_EQ(engine::ui::findNode(home, "Button_home"), nullptr) << file;
    }
}

// The achievements form sends its board "Image_2" to z-order -1; the dim layer lies lower still, so the board is
// not dimmed with the hub behind it.
TEST_F(ContentRewardForms, AchievementBoardSitsAboveItsDimLayer) {
    // Reads the z-order stored in the layout, before any form has changed it.
    for (const char* file : {"Achievement.csb", "Achievement_cn.csb"}) {
        engine::ui::Widget* root = engine::ui::LayoutLoader::loadNodeTree(file);
        ASSERT_NE(root, nullptr) << file;
        engine::Node* dim = engine::ui::findNode(root, "Panel_geceng");
        ASSERT_NE(dim, nullptr) << file;
        // Strictly below -1: a dim layer at -2 passes, one at -1 would share the board's level and
        // fails.
        EXPECT_LT(dim->getLocalZOrder(), -1) << file;
    }
}

TEST_F(ContentRewardForms, EveryEffectLoadsAndTheOneShotsEnd) {
    expectEffects({
        {"res/signin/effect_signin_lizi.plist", false},
        {"res/signin/effect_signin_lizi2.plist", false},
        {"res/effect/effect_denglujiemian_guang.plist", true},
        {"res/effect/effect_denglujiemian_star.plist", true},
        {"res/common/effect_ star1.plist", true}, // the space is part of the file's name
        {"res/lucky/effect_lucky_twinkle.plist", false},
        {"res/lucky/effect_lucky_glow.plist", false},
    });
}

// Every card opens into the box of its own colour: the face-down card and the pieces it opens into are there for
// each of the four cards, and no two cards look the same.
TEST_F(ContentRewardForms, EveryLuckyCardHasItsOwnOpeningPictures) {
    // Three pictures per card, twelve in all. Card 2, for example, needs "common_button_2.png",
    // "common_button_2_0.png" and "common_button_2_1.png".
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        for (const std::string& picture :
             {"res/common/common_button_" + n + ".png", "res/common/common_button_" + n + "_0.png",
              "res/common/common_button_" + n + "_1.png"}) {
            EXPECT_TRUE(engine::FileSystem::instance().exists(picture)) << picture;
        }
    }
    // The face pictures as raw file bytes. Equal bytes mean the same picture was copied under two
    // names; two different files that happen to draw the same image would not be noticed.
    std::vector<std::vector<uint8_t>> faces;
    for (int k = 1; k <= 4; ++k) {
        faces.push_back(
            engine::FileSystem::instance().readBytes("res/common/common_button_" + std::to_string(k) + ".png"));
        // Compares the newest face with the ones read before it and stops short of itself. Card 1
        // has nothing to compare with, card 3 is compared with cards 1 and 2, and over the loop
        // each of the six pairs is checked once.
        for (int other = 0; other + 1 < k; ++other) {
            EXPECT_NE(faces[other], faces.back()) << "cards " << other + 1 << " and " << k << " look the same";
        }
    }
}

// Each of the three gift boxes falls in from high above, lands (its "sound" event, once), and then stands in a loop
// where it landed. From the landing on, the "collision" polygon covers the box and nothing far beside it, so a
// tap on the box opens its offer and a tap beside it does not.
TEST_F(ContentRewardForms, GiftBoxesDropLandAndStandInsideTheirTouchPolygon) {
    for (int n = 1; n <= 3; ++n) {
        // Adds the box number to each failure in this pass, since the three boxes share the same
        // checks.
        SCOPED_TRACE("box " + std::to_string(n));
        engine::SkeletonNode* box = engine::SkeletonNode::create("res/common/box.json", "res/common/box.atlas", 1.3f);
        ASSERT_NE(box, nullptr);
        // The zero is part of the text, so box 2 plays "diaoluo_box02" and then "stand_box02". A
        // tenth box would not fit this pattern.
        const std::string drop = "diaoluo_box0" + std::to_string(n);
        const std::string stand = "stand_box0" + std::to_string(n);
        ASSERT_TRUE(box->setAnimation(0, drop, false));
        // Queued on the same track as the drop, so it starts when the drop is over. The drop plays
        // once and the stand repeats.
        ASSERT_TRUE(box->addAnimation(0, stand, true));
        // Fetched once and then used in each frame as the key to the matching polygon.
        const engine::Attachment* collision = box->findAttachment("collision", "collision");
        ASSERT_NE(collision, nullptr);
        EXPECT_EQ(collision->type, engine::Attachment::Type::BoundingBox);
        int sounds = 0;
        int ends = 0;
        // Negative means not landed yet, as time 0 would be a valid landing moment.
        float landed = -1.0f;
        // The listeners are in place before the first update, so an event at the very start of the
        // drop is counted too.
        box->setEventListener([&](const std::string& name, int, float, const std::string&) {
            if (name == "sound") {
                ++sounds;
            }
        });
        box->setEndListener([&](int) { ++ends; });
        // A step of no length poses the skeleton at the start of the drop without moving time on,
        // so the starting height can be read.
        box->update(0.0f);
        EXPECT_GT(box->getBonePosition("box").y, 500.0f) << "the box starts high above where it lands";
        // Long enough to see the box stand: it has to land within the first second, which leaves
        // about three seconds of standing to check.
        for (float t = 0.0f; t < 4.0f; t += kStep) {
            box->update(kStep);
            // The event arrives inside update(), so the landing is noted in the same step. Later
            // sounds do not move it.
            if (landed < 0.0f && sounds > 0) {
                landed = t;
            }
            // Leaves the box 0.2 s to settle. A box that lands at 0.5 s is checked from just after
            // 0.7 s until the end, in each frame.
            if (landed >= 0.0f && t > landed + 0.2f) {
                // Worked out afresh from the current pose, because the polygon follows the bones.
                engine::SkeletonBounds bounds;
                bounds.update(box->getSkeleton());
                const engine::SkeletonBounds::Polygon* polygon = bounds.getPolygon(collision);
                // ASSERT ends the whole test, so after a missing polygon the remaining boxes are
                // not looked at.
                ASSERT_NE(polygon, nullptr) << "at " << t << " s";
                const engine::Vec2 middle = box->getBonePosition("body");
                EXPECT_TRUE(engine::SkeletonBounds::containsPoint(*polygon, middle)) << "at " << t << " s";
                // A point 200 units to the right of the body must lie outside, which keeps the
                // polygon from reaching far past the box on that side.
                EXPECT_FALSE(engine::SkeletonBounds::containsPoint(*polygon, {middle.x + 200.0f, middle.y}));
                // Measured on the "box" bone, the same one that started above 500. Resting means
                // within 80 units of 0, above or below.
                EXPECT_LT(std::abs(box->getBonePosition("box").y), 80.0f) << "the box stays where it landed";
            }
        }
        // Counted over the full 4 s, so the looping stand must not raise "sound" either.
        EXPECT_EQ(sounds, 1) << "the box lands once";
        // Also catches a box that never lands: "landed" is then still -1, which would pass the
        // upper limit below, and none of the checks inside the loop would have run.
        EXPECT_GT(landed, 0.2f);
        EXPECT_LT(landed, 1.0f) << "the box does not keep the player waiting";
        EXPECT_EQ(ends, 1) << "the drop ends once, the stand loops";
        // After 4 s the queued animation must be the current one, which shows that the drop really
        // handed over to it.
        EXPECT_EQ(box->getCurrentAnimationName(0), stand);
    }
}

} // namespace
