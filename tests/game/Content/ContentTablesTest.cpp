// The game's own tables, as built into the assets folder, read through the game's table classes: the rules
// the rooms, the hub and the reward forms rely on, and every picture a row names.
#include "Entity/AchievementDataList.h"
#include "Entity/CommonDataList.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/ItemList.h"
#include "Entity/ItemSubMenuList.h"
#include "Entity/JsonReader.h"
#include "Entity/LuckyList.h"
#include "Entity/MonsterList.h"
#include "Entity/RandomDataList.h"
#include "Entity/RoleList.h"

#include "engine/core/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Checks the game's data tables against each other and against the picture files they name. A
// suite-wide setup fills the static tables from the folder in MAKEOVER_ASSETS; the tests then read
// them without changing them, so they do not depend on their order. Tool rows lead by id to
// sub-menu entries, target rows name the tools that act on them, and the random pools and lucky
// prizes end in sub-menu entries too. Picture paths are followed to the disk, where the tests look
// for the file and, for the customer's layers, compare its pixel size.
constexpr int kToolCount = 48;
// Its row carries ROOM_DRESS, so the room comparison for a make-up tool that lists it would fail;
// it is also left out of the canvas size check.
constexpr int kNothingEntry = 215;

// The customer's two canvases: the whole body, and its top rows for the head; a picture of either is centred
// on the canvas centre, in the coordinates of the character layer's panels.
struct Canvas {
    int width;
    int height;
    engine::Vec2 centre;
};
// Both canvases end at the same top edge: -370 + 2300 / 2 = 780 for the body and 290 + 980 / 2 =
// 780 for the head. A change to one height or centre must keep that match, or head pictures no
// longer line up with the body.
constexpr Canvas kBody{800, 2300, {0, -370}};
constexpr Canvas kHead{800, 980, {0, 290}};

// Width and height from a PNG file's header; (0, 0) when it cannot be read.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
    // 24 bytes reach just far enough: the 8-byte signature, the length and type of the IHDR chunk
    // at 4 bytes each, then the width at offset 16 and the height at offset 20.
    std::array<unsigned char, 24> header{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return {0, 0};
    }
    // PNG stores its integers with the highest byte first, whatever the machine's own order. The
    // bytes 0, 0, 3, 32 give 3 * 256 + 32 = 800.
    auto bigEndian = [&header](int at) {
        return static_cast<int>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]);
    };
    return {bigEndian(16), bigEndian(20)};
}

// The tables are static because gtest builds a new fixture object for each test; this way they are
// loaded once and shared. A test that altered a row would change what the tests after it see.
class ContentTables : public ::testing::Test {
protected:
    // Order matters here: the search path is set and the JSON reader purged before the first table
    // is requested, so the tables are read with this path in place.
    static void SetUpTestSuite() {
        const char* assets = std::getenv("MAKEOVER_ASSETS");
        // A std::string must not be built from a null pointer, so an unset variable becomes an
        // empty string, which SetUp() then reports.
        s_assets = assets ? assets : "";
        engine::FileSystem::instance().setSearchPaths({s_assets});
        JsonReader::instance()->purgeAll();
        ConfigDataCenter* config = ConfigDataCenter::instance();
        s_items.init(config->item());
        s_subMenu.init(config->ItemSubMenu());
        s_monsters.init(config->monster(0));
        s_roles.init(config->role());
        s_lucky.init(config->Lucky());
        s_achievements.init(config->Achievement());
        s_common.init(config->CommonData());
        s_random.init(config->RandomData());
    }
    static void TearDownTestSuite() { JsonReader::instance()->purgeAll(); }

    // A fatal failure in SetUp() makes gtest skip the test body, so an unset variable gives one
    // clear message per test instead of a long run of missing rows.
    void SetUp() override { ASSERT_FALSE(s_assets.empty()) << "MAKEOVER_ASSETS is not set"; }

    // A picture path as a row names it ("res/dress/top_tee_pink.png"), relative to the assets folder.
    static void expectPicture(const std::string& path, const std::string& row) {
        // Uses EXPECT rather than ASSERT, so one run lists all the missing pictures with the rows
        // that name them.
        EXPECT_TRUE(!path.empty() && std::filesystem::is_regular_file(std::filesystem::path(s_assets) / path))
            << row << " names \"" << path << "\", which is not in the built assets";
    }

    // Looks up an entry for callers that read its fields at once. A missing id is recorded as a
    // failure and answered with an entry built from an empty JSON object, so the caller can go on
    // without a null check. ASSERT_NE is no option, as it needs a function returning void.
    static const ItemSubMenu& entry(int id) {
        // Static because the function returns a reference, which must stay valid after the call.
        static const ItemSubMenu none{rapidjson::Value(rapidjson::kObjectType)};
        const ItemSubMenu* found = s_subMenu.getItemSubMenuByID(id);
        EXPECT_NE(found, nullptr) << "sub-menu entry " << id << " is missing";
        return found ? *found : none;
    }

    static std::string s_assets;
    static ItemList s_items;
    static ItemSubMenuList s_subMenu;
    static MonsterList s_monsters;
    static RoleList s_roles;
    static LuckyList s_lucky;
    static AchievementDataList s_achievements;
    static CommonDataList s_common;
    static RandomDataList s_random;
};

std::string ContentTables::s_assets;
ItemList ContentTables::s_items;
ItemSubMenuList ContentTables::s_subMenu;
MonsterList ContentTables::s_monsters;
RoleList ContentTables::s_roles;
LuckyList ContentTables::s_lucky;
AchievementDataList ContentTables::s_achievements;
CommonDataList ContentTables::s_common;
RandomDataList ContentTables::s_random;

TEST_F(ContentTables, EveryToolTypeHasItsRoom) {
    struct Room {
        EGameRoom room;
        std::vector<int> tools;
    };
    // Tools 39, 45 and 46 stand in none of these lists, so for them this test asks just that the
    // row exists, through the loop over kToolCount.
    const std::vector<Room> rooms = {
        {ROOM_SPA, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {ROOM_MAKEUP, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 38}},
        {ROOM_DRESS, {36, 41, 37, 40, 42, 47, 43}},
        {ROOM_CAMERA, {44}},
    };
    for (int id = 0; id < kToolCount; ++id) {
        EXPECT_NE(s_items.getItemByID(id), nullptr) << "tool " << id;
    }
    for (const Room& room : rooms) {
        for (int id : room.tools) {
            const Item* tool = s_items.getItemByID(id);
            // Fatal, because the lines below dereference the tool.
            ASSERT_NE(tool, nullptr) << "tool " << id;
            EXPECT_EQ(tool->m_scene, room.room) << "tool " << id;
            EXPECT_EQ(tool->m_aniID.size(), 4U) << "tool " << id;
            EXPECT_EQ(tool->m_soundID.size(), 4U) << "tool " << id;
        }
    }
}

TEST_F(ContentTables, SubMenusListEntriesOfTheirRoom) {
    for (const auto& [id, tool] : s_items.getRecords()) {
        // Compares two truth values, so the rule holds both ways: a tool with m_isMultiple 1 must
        // list entries, and a tool with another value must list none.
        EXPECT_EQ(tool->m_isMultiple == 1, !tool->m_iconResID.empty()) << "tool " << id;
        for (int entryId : tool->m_iconResID) {
            const ItemSubMenu& e = entry(entryId);
            // The free "nothing" entry serves the make-up and the dress-up room alike.
            if (entryId != kNothingEntry) {
                EXPECT_EQ(e.m_room, tool->m_scene) << "entry " << entryId << " of tool " << id;
            }
        }
    }
}

TEST_F(ContentTables, SpecialEntriesExist) {
    struct Special {
        int id;
        int room;
    };
    // The guided requests, the day gifts, the houses, the garment worn first and the "nothing" entry.
    const std::vector<Special> specials = {
        {202, ROOM_SPA},    {100, ROOM_MAKEUP}, {182, ROOM_DRESS},  {117, ROOM_MAKEUP},
        {160, ROOM_DRESS},  {295, ROOM_DRESS},  {224, ROOM_CAMERA}, {138, ROOM_DRESS},
        {169, ROOM_DRESS},  {189, ROOM_DRESS},  {131, ROOM_DRESS},  {208, ROOM_CAMERA},
        {209, ROOM_CAMERA}, {210, ROOM_CAMERA}, {214, ROOM_CAMERA}, {215, ROOM_DRESS}};
    for (const Special& special : specials) {
        EXPECT_EQ(entry(special.id).m_room, special.room) << "entry " << special.id;
    }
    EXPECT_EQ(entry(kNothingEntry).m_lock, 0);
    EXPECT_EQ(entry(208).m_lock, 0) << "the first house is free";
    EXPECT_EQ(entry(209).m_lock, -1) << "the second house is won by the first photo";
    for (int guided : {202, 100, 182}) {
        EXPECT_EQ(entry(guided).m_lock, 0) << "a guided request must be free: " << guided;
    }
    for (int id = 85; id <= 94; ++id) {
        EXPECT_EQ(entry(id).m_room, ROOM_DRESS) << "entry " << id;
    }
    // The room check above would accept 131 as a dress-up entry of some other tool; this ties it
    // to the list that tool 37 offers.
    const std::vector<int>& tops = s_items.getItemByID(37)->m_iconResID;
    EXPECT_NE(std::find(tops.begin(), tops.end(), 131), tops.end()) << "131 must be a top of tool 37";
}

TEST_F(ContentTables, TargetsAreReachedByToolsOfTheirRoom) {
    // The garment slots: tops (type 29) are put on by tool 37, dresses (type 35) by tool 42.
    const std::vector<std::pair<int, int>> slots = {{29, 37}, {35, 42}};
    for (const auto& [type, tool] : slots) {
        const MonsterList::Monsters* list = s_monsters.getMonsters(ROOM_DRESS, type);
        ASSERT_NE(list, nullptr) << "no target of type " << type;
        // The whole list is compared, so the first target of the type must name this tool and no
        // second one. Further targets of the type are covered by the room check below.
        EXPECT_EQ(list->front()->m_itemType, std::vector<int>{tool});
    }
    for (EGameRoom room : {ROOM_SPA, ROOM_MAKEUP, ROOM_DRESS}) {
        const MonsterList::MonsterTypes* types = s_monsters.getMonsterType(room);
        ASSERT_NE(types, nullptr) << "room " << room;
        for (const auto& [type, list] : *types) {
            for (const auto& target : list) {
                EXPECT_NE(type, 38) << "type 38 has no target class";
                for (int toolId : target->m_itemType) {
                    const Item* tool = s_items.getItemByID(toolId);
                    ASSERT_NE(tool, nullptr) << "type " << type << " names tool " << toolId;
                    // A target can be worked on just in its own room, so a tool of another room
                    // named here could never reach it.
                    EXPECT_EQ(tool->m_scene, room) << "type " << type << " names tool " << toolId;
                }
            }
        }
    }
}

// Where the customer's face is skin: inside the face outline and below the locks of the bangs, which the hair
// layer draws over the body panel.
bool onFaceSkin(engine::Vec2 pos) {
    // The face is an ellipse around (0, 340) with half-axes 240 and 243, cut off above y = 456.
    // The point (200, 340) gives 0.69 and is skin; (0, 500) gives 0.43, inside the ellipse, but
    // lies above the cut and counts as hair. Points exactly on either border are skin.
    const float dx = pos.x / 240.0f;
    const float dy = (pos.y - 340.0f) / 243.0f;
    return dx * dx + dy * dy <= 1.0f && pos.y <= 456.0f;
}

TEST_F(ContentTables, TargetsLieOnTheFaceOrTheHair) {
    for (EGameRoom room : {ROOM_SPA, ROOM_MAKEUP}) {
        const MonsterList::MonsterTypes* types = s_monsters.getMonsterType(room);
        ASSERT_NE(types, nullptr) << "room " << room;
        for (const auto& [type, list] : *types) {
            for (const auto& target : list) {
                const std::string row = "room " + std::to_string(room) + " type " + std::to_string(type) + " id " +
                                        std::to_string(target->m_id);
                // An m_addType of 0 puts the target on the face; other values put it on the hair.
                if (target->m_addType == 0) {
                    EXPECT_TRUE(onFaceSkin(target->m_pos))
                        << row << " at (" << target->m_pos.x << ", " << target->m_pos.y << ") is not on the face";
                } else {
                    EXPECT_FALSE(onFaceSkin(target->m_pos)) << row << " at (" << target->m_pos.x << ", "
                                                            << target->m_pos.y << ") is on the face, not the hair";
                    // Not being on the skin is too weak alone: (0, 0) lies outside the ellipse
                    // too, yet far below the hair. With this floor (230, 200) still passes as hair
                    // beside the face, since its sum is about 1.25.
                    EXPECT_GE(target->m_pos.y, 150.0f) << row << " is below the hair";
                }
            }
        }
    }
}

TEST_F(ContentTables, EveryLayerOfTheCustomerFillsItsCanvas) {
    auto expectCanvas = [](const std::string& picture, const Canvas& canvas, const std::string& row) {
        // A picture that cannot be read has size (0, 0), which matches neither canvas, so a
        // missing file fails here as well.
        EXPECT_EQ(pngSize(std::filesystem::path(s_assets) / picture), std::make_pair(canvas.width, canvas.height))
            << row << ": " << picture;
    };
    for (const auto& [id, role] : s_roles.getRecords()) {
        const std::string row = "role " + std::to_string(id);
        expectCanvas(role->m_bodyUp, kBody, row);
        expectCanvas(role->m_bodyDown, kBody, row);
        expectCanvas(role->m_toufa, kHead, row);
        expectCanvas(role->m_spaToufa, kHead, row);
    }
    // These names are written out because the loop over the roles does not reach them.
    for (const char* hair :
         {"res/makeup/makeup_toufa01.png", "res/makeup/makeup_toufa02.png", "res/makeup/makeup_toufa03.png"}) {
        expectCanvas(hair, kHead, "washed hair");
    }
    // Choices shown on the customer herself (hair, earrings, head ornament) and the garments on their targets.
    const std::vector<std::pair<int, Canvas>> tools = {{20, kHead}, {35, kHead}, {38, kHead}, {41, kHead},
                                                       {36, kBody}, {37, kBody}, {40, kBody}, {42, kBody},
                                                       {43, kBody}, {46, kBody}, {47, kBody}};
    for (const auto& [toolId, canvas] : tools) {
        const std::string row = "tool " + std::to_string(toolId);
        for (int entryId : s_items.getItemByID(toolId)->m_iconResID) {
            if (entryId != kNothingEntry) {
                expectCanvas(entry(entryId).m_image, canvas, row + " entry " + std::to_string(entryId));
            }
        }
        // A missing dress-up room is passed over here, as TargetsAreReachedByToolsOfTheirRoom
        // already fails for it.
        if (const MonsterList::MonsterTypes* dress = s_monsters.getMonsterType(ROOM_DRESS)) {
            for (const auto& [type, list] : *dress) {
                for (const auto& target : list) {
                    const auto& acting = target->m_itemType;
                    if (std::find(acting.begin(), acting.end(), toolId) != acting.end()) {
                        // The picture fills its canvas, so its target must sit exactly on the
                        // canvas centre; any offset would shift the garment against the body by
                        // that amount.
                        EXPECT_EQ(target->m_pos, canvas.centre) << row << " target type " << type;
                        EXPECT_EQ(target->m_scale, 10) << row << " target type " << type;
                    }
                }
            }
        }
    }
}

// Closing the eyes changes the face only: each closed eye lies where the open one is and covers its white,
// and the iris stays inside the white.
TEST_F(ContentTables, ClosedEyesCoverTheOpenOnes) {
    const auto size = [](const std::string& picture) { return pngSize(std::filesystem::path(s_assets) / picture); };
    for (const auto& [id, role] : s_roles.getRecords()) {
        const std::string row = "role " + std::to_string(id);
        const auto [whiteW, whiteH] = size(role->m_yanbai);
        const auto [closedW, closedH] = size(role->m_closeEye);
        const auto [irisW, irisH] = size(role->m_eyeball);
        // Without this an unreadable white of size 0 would let the two size comparisons below
        // pass, since any width is at least 0.
        ASSERT_GT(whiteW * whiteH, 0) << row << ": " << role->m_yanbai;
        EXPECT_GE(closedW, whiteW) << row;
        EXPECT_GE(closedH, whiteH) << row;
        const std::vector<std::tuple<engine::Vec2, engine::Vec2, engine::Vec2>> eyes = {
            {role->m_yanbaiLeftPos, role->m_closeEyeLeftPos, role->m_eyeBallLeftPos},
            {role->m_yanbaiRightPos, role->m_closeEyeRightPos, role->m_eyeBallRightPos}};
        for (const auto& [white, closed, iris] : eyes) {
            // The same position together with the sizes checked above is what makes the closed eye
            // cover the white.
            EXPECT_EQ(white, closed) << row;
            // Distance between the centres plus half the iris must not pass half the white. With a
            // white 100 wide and an iris 40 wide, an offset of 25 gives 45 against 50 and passes;
            // an offset of 35 gives 55 and fails.
            EXPECT_LE(std::abs(iris.x - white.x) + irisW * 0.5f, whiteW * 0.5f) << row;
            EXPECT_LE(std::abs(iris.y - white.y) + irisH * 0.5f, whiteH * 0.5f) << row;
        }
    }
}

TEST_F(ContentTables, EveryPoolDrawsTwoDifferentItems) {
    for (int role = 0; role < 3; ++role) {
        ASSERT_NE(s_roles.getRoleByID(role), nullptr) << "role " << role;
        const RandomData* pools = s_random.getRandomDataByID(role);
        ASSERT_NE(pools, nullptr) << "role " << role;
        const std::vector<std::pair<EGameRoom, const std::vector<int>*>> rooms = {
            {ROOM_SPA, &pools->m_spaPool}, {ROOM_MAKEUP, &pools->m_makeupPool}, {ROOM_DRESS, &pools->m_dressPool}};
        for (const auto& [room, pool] : rooms) {
            // A set, so an id repeated in the pool counts once: 5, 5, 7 holds two different items,
            // while 5, 5 holds one and fails.
            std::set<int> drawable;
            for (int id : *pool) {
                const ItemSubMenu& e = entry(id);
                EXPECT_EQ(e.m_room, room) << "role " << role << " pool item " << id;
                // An entry without a positive weight does not count as drawable, though its room
                // is still checked.
                if (e.m_weight > 0) {
                    drawable.insert(id);
                }
            }
            EXPECT_GE(drawable.size(), 2U) << "role " << role << " room " << room;
        }
    }
}

TEST_F(ContentTables, LuckyPoolNamesExistingPrizes) {
    const RandomData* pools = s_random.getRandomDataByID(0);
    ASSERT_NE(pools, nullptr);
    // The pool's length is used here, not its values: with 5 elements, the prizes with ids 1 to 5
    // must exist, without a gap.
    const int n = static_cast<int>(pools->m_luckyPool.size());
    EXPECT_GE(n, 2);
    for (int id = 1; id <= n; ++id) {
        const Lucky* prize = s_lucky.getLuckyByID(id);
        ASSERT_NE(prize, nullptr) << "lucky " << id;
        // A lock of 0 marks a free entry, which the player would gain nothing by winning.
        EXPECT_NE(entry(prize->m_itemsubID).m_lock, 0) << "lucky " << id << " should win a locked item";
    }
}

TEST_F(ContentTables, AchievementsAndStartingGold) {
    for (int id = 1; id <= 22; ++id) {
        const AchievementData* a = s_achievements.getAchievementDataByID(id);
        ASSERT_NE(a, nullptr) << "achievement " << id;
        EXPECT_GE(a->m_reward, 20) << "achievement " << id;
        EXPECT_GE(a->m_requirement, 1) << "achievement " << id;
        EXPECT_TRUE(a->m_acType >= 1 && a->m_acType <= 10) << "achievement " << id;
    }
    // Row 1 of the common data holds the starting gold in its default value.
    const CommonData* gold = s_common.getCommonDataByID(1);
    ASSERT_NE(gold, nullptr);
    EXPECT_GT(gold->m_defaultValue, 0);
}

TEST_F(ContentTables, EveryPictureARowNamesIsBuilt) {
    for (const auto& [id, e] : s_subMenu.getRecords()) {
        const std::string row = "entry " + std::to_string(id);
        expectPicture(e->m_icon, row);
        expectPicture(e->m_missionIcon, row);
        // The id bound keeps the houses out: 208, 209, 210 and 214 are camera entries too, but
        // their m_image is a full path and is checked in the other branch.
        if (e->m_room == ROOM_CAMERA && id >= 216) {
            // A photo backdrop names the prefix of its photo ("1.png") and room ("2.png") pictures.
            expectPicture(e->m_image + "1.png", row);
            expectPicture(e->m_image + "2.png", row);
        } else {
            expectPicture(e->m_image, row);
        }
        // "NA" is this column's mark for no picture, so an empty value still fails. The m_image2
        // column below works the other way round and is left empty when there is none.
        if (e->m_itemImage != "NA") {
            expectPicture(e->m_itemImage, row);
        }
        if (!e->m_image2.empty()) {
            expectPicture(e->m_image2, row);
        }
    }
    for (const auto& [id, role] : s_roles.getRecords()) {
        const std::string row = "role " + std::to_string(id);
        for (const std::string* path : {&role->m_bodyUp, &role->m_bodyDown, &role->m_yanbai, &role->m_eyeball,
                                        &role->m_spaToufa, &role->m_toufa, &role->m_closeEye}) {
            expectPicture(*path, row);
        }
    }
    for (EGameRoom room : {ROOM_SPA, ROOM_MAKEUP, ROOM_DRESS}) {
        for (const auto& [type, list] : *s_monsters.getMonsterType(room)) {
            for (const auto& target : list) {
                const std::string row = "target type " + std::to_string(type);
                expectPicture(target->m_defaultPic, row);
                // A board mode of -1 means the target has no board to paint on, so its brush
                // picture is not required.
                if (target->m_graphicsBoardMode != -1) {
                    expectPicture(target->m_brushImg, row);
                }
            }
        }
    }
    // What the target kinds put on her themselves: the squeezed pimple and the two eye masks.
    for (const char* picture :
         {"res/spa/monster_doudou02.png", "res/spa/spa_daoju_yantiemo.png", "res/spa/spa_daoju_yantiemo_1.png"}) {
        expectPicture(picture, "target kind");
    }
    for (const auto& [id, a] : s_achievements.getRecords()) {
        const std::string row = "achievement " + std::to_string(id);
        expectPicture(a->m_icon, row);
        expectPicture(a->m_image, row);
        expectPicture(a->m_imageCn, row);
    }
}

} // namespace
