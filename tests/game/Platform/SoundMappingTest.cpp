#include "Platform/SoundMapping.h"

#include "SoundFixtures.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class SoundMappingTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::useTestDataFolder(); }
    void TearDown() override { engine::SettingsStore::instance().removeKey("JumpLanguageType"); }
};

} // namespace

TEST_F(SoundMappingTest, TablesNameTheSoundFiles) {
    struct Case {
        int id;
        const char* cn;
        const char* en;
    };
    const Case cases[] = {
        {0, "music_logo.ogg", "music_logo.ogg"},
        {1, "music_game.ogg", "music_game.ogg"},
        {3, "effect_dianji.ogg", "effect_dianji.ogg"},
        {21, "effect_kuangtanchu.ogg", "effect_kuangtanchu.ogg"},
        {22, "effect_kuangshouhui.ogg", "effect_kuangshouhui.ogg"},
        {28, "effect_jizhe.ogg", "effect_jizhe.ogg"},
        {29, "cn/todressroom.ogg", "en/todressroom.ogg"},
        {33, "cn/How_do_I_look.ogg", "en/How_do_I_look.ogg"},
        {40, "cn/well_done.ogg", "en/well_done.ogg"},
        {41, "effect_housechange.ogg", "effect_housechange.ogg"},
        {46, "effect_liwudiaoluo.ogg", "effect_liwudiaoluo.ogg"},
        {47, "cn/Its_perfect_2.ogg", "en/Its_perfect.ogg"},
        {48, "cn/well_done_2.ogg", "en/well_done.ogg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g_arrSounds_cn[c.id], "res/Sound/android/" + std::string(c.cn)) << c.id;
        EXPECT_EQ(g_arrSounds_en[c.id], "res/Sound/android/" + std::string(c.en)) << c.id;
    }
}

TEST_F(SoundMappingTest, TablesDifferOnlyInTheVoiceLines) {
    std::set<int> differing;
    std::set<std::string> files;
    for (int id = 0; id < kSoundCount; ++id) {
        if (std::string(g_arrSounds_cn[id]) != g_arrSounds_en[id]) {
            differing.insert(id);
        }
        files.insert(g_arrSounds_en[id]);
    }
    EXPECT_EQ(differing, (std::set<int>{29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 47, 48}));
    EXPECT_EQ(files.size(), 47u); // 47 and 48 repeat 39 and 40 in the other table
}

TEST_F(SoundMappingTest, LanguageKeyChoosesTheTable) {
    EXPECT_EQ(SoundMapping::getSoundPath(30), "res/Sound/android/en/hi.ogg");
    engine::SettingsStore::instance().setBool("JumpLanguageType", true);
    EXPECT_EQ(SoundMapping::getSoundPath(30), "res/Sound/android/cn/hi.ogg");
    EXPECT_EQ(SoundMapping::getSoundPath(1), "res/Sound/android/music_game.ogg");
}

TEST_F(SoundMappingTest, IdsOutsideTheTablesGiveNoFile) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(SoundMapping::getSoundPath(49), "");
    EXPECT_EQ(SoundMapping::getSoundPath(-1), "");
    engine::setLogSink({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "SOUND: no sound with id 49: ids are 0 to 48");
}
