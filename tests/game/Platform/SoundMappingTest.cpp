/*
 * Checks the two tables that turn a sound id into a file path and the lookup that picks between
 * them. The tables are read directly for their content, names and differences, while
 * getSoundPath() is tested for the language setting and for ids outside the range. Ids run from 0
 * to 48 and index both tables, so the order of the entries matters as much as their text.
 */
#include "Platform/SoundMapping.h"

#include "SoundFixtures.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <string>

namespace {

class SoundMappingTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::useTestDataFolder(); }
    // The key is stored outside the fixture; left behind, it would switch later tests to the cn
    // table.
    void TearDown() override { engine::SettingsStore::instance().removeKey("JumpLanguageType"); }
};

} // namespace

TEST_F(SoundMappingTest, TablesNameTheSoundFiles) {
    struct Case {
        int id;
        const char* cn;
        const char* en;
    };
    // Many rows sit where the tables change kind: 28 is the last effect before the voice lines, 29
    // to 40 are voice lines, 41 is an effect again, and 47 and 48 are two more voice lines.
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

// Every named id plays the file its name says: "SOUND_" and "VOICE_" stand for the folder, the rest is the
// file's name without "effect_".
TEST_F(SoundMappingTest, NamedIdsNameTheirFiles) {
    struct Named {
        RES_SOUND_ID id;
        std::string name;
    };
// The macro writes the enumerator both as a value and as text, so the two cannot differ.
#define NAMED(id)                                                                                                      \
    { id, #id }
    const Named named[] = {
        NAMED(SOUND_MUSIC_LOGO),
        NAMED(SOUND_MUSIC_GAME),
        NAMED(SOUND_BEGINBUTTON),
        NAMED(SOUND_DIANJI),
        NAMED(SOUND_CHOOSEROOM),
        NAMED(SOUND_XIFASHUI),
        NAMED(SOUND_CHONGTIAN),
        NAMED(SOUND_LINYU),
        NAMED(SOUND_MIANQIAN),
        NAMED(SOUND_CAMO),
        NAMED(SOUND_CHUIFENGJI),
        NAMED(SOUND_JIASHI),
        NAMED(SOUND_QUDOU),
        NAMED(SOUND_XIANNVBANG),
        NAMED(SOUND_CAMERA),
        NAMED(SOUND_JIESUO),
        NAMED(SOUND_FADAI),
        NAMED(SOUND_NIUJINGTOU),
        NAMED(SOUND_JIANDAO),
        NAMED(SOUND_TIEPIAN),
        NAMED(SOUND_DIAOLUO),
        NAMED(SOUND_KUANGTANCHU),
        NAMED(SOUND_KUANGSHOUHUI),
        NAMED(SOUND_HUAZHUANG),
        NAMED(SOUND_TUMO),
        NAMED(SOUND_BKBCHUXIAN),
        NAMED(SOUND_BKBFEIRU),
        NAMED(SOUND_BKBZENGJIA),
        NAMED(SOUND_JIZHE),
        NAMED(SOUND_VOICE_TODRESSROOM),
        NAMED(SOUND_VOICE_HI),
        NAMED(SOUND_VOICE_HAHAHA),
        NAMED(SOUND_VOICE_LOOKING_GOOD),
        NAMED(SOUND_VOICE_HOW_DO_I_LOOK),
        NAMED(SOUND_VOICE_GREAT),
        NAMED(SOUND_VOICE_I_LOVE_IT),
        NAMED(SOUND_VOICE_COOL),
        NAMED(SOUND_VOICE_GOOD),
        NAMED(SOUND_VOICE_ITS_GREAT),
        NAMED(SOUND_VOICE_ITS_PERFECT),
        NAMED(SOUND_VOICE_WELL_DONE),
        NAMED(SOUND_HOUSECHANGE),
        NAMED(SOUND_ROOMJIESUO),
        NAMED(SOUND_KAIBAOXIANGDAOJU),
        NAMED(SOUND_KAIBAOXIANGJINBI),
        NAMED(SOUND_XUANZEJUESE),
        NAMED(SOUND_LIWUDIAOLUO),
        NAMED(SOUND_VOICE_ITS_PERFECT_2),
        NAMED(SOUND_VOICE_WELL_DONE_2),
    };
#undef NAMED
    // Stops here if the counts differ, since the loop below indexes the list by sound id.
    ASSERT_EQ(std::size(named), static_cast<size_t>(kSoundCount));
    for (int i = 0; i < kSoundCount; ++i) {
        // Position in the list and value of the enumerator must agree, which catches an id
        // inserted or moved on one side only.
        EXPECT_EQ(named[i].id, i) << named[i].name;
        // Both sides are cut down to a common form. SOUND_DIANJI becomes DIANJI and then dianji,
        // and effect_dianji.ogg also ends as dianji. SOUND_VOICE_ITS_PERFECT_2 becomes
        // cn/its_perfect_2, as does cn/Its_perfect_2.ogg.
        std::string expected = named[i].name.substr(std::string("SOUND_").size());
        const bool voice = expected.rfind("VOICE_", 0) == 0;
        // The folder is "cn/" because the file name below is read from the cn table.
        expected = voice ? "cn/" + expected.substr(std::string("VOICE_").size()) : expected;
        std::string file = std::string(g_arrSounds_cn[named[i].id]).substr(std::string("res/Sound/android/").size());
        file = file.substr(0, file.size() - std::string(".ogg").size());
        if (file.rfind("effect_", 0) == 0) {
            file = file.substr(std::string("effect_").size());
        }
        // Lower case on both sides, as the enumerators are upper case and some files are mixed,
        // such as How_do_I_look.ogg.
        std::transform(expected.begin(), expected.end(), expected.begin(), ::tolower);
        std::transform(file.begin(), file.end(), file.begin(), ::tolower);
        EXPECT_EQ(file, expected) << named[i].name;
    }
}

TEST_F(SoundMappingTest, TablesDifferOnlyInTheVoiceLines) {
    std::set<int> differing;
    std::set<std::string> files;
    for (int id = 0; id < kSoundCount; ++id) {
        // One side has to be a std::string; two char pointers would be compared by address and not
        // by text.
        if (std::string(g_arrSounds_cn[id]) != g_arrSounds_en[id]) {
            differing.insert(id);
        }
        files.insert(g_arrSounds_en[id]);
    }
    EXPECT_EQ(differing, (std::set<int>{29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 47, 48}));
    // 49 ids less the 2 repeats leave 47 different files.
    EXPECT_EQ(files.size(), 47u); // 47 and 48 repeat 39 and 40 in the other table
}

TEST_F(SoundMappingTest, LanguageKeyChoosesTheTable) {
    // With no key stored the en table is used, and true selects cn. Sound 1 has the same path in
    // both, so the key makes no difference to it.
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
    // The sink writes into the local vector, so it is taken off before the vector goes out of
    // scope.
    engine::setLogSink({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "SOUND: no sound with id 49: ids are 0 to 48");
}
