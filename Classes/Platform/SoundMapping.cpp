/*
 * Turns a sound id into the path of its file. Two tables with one row per id hold the paths, one
 * for Chinese and one for the rest, and getSoundPath picks between them by a stored setting at
 * each call, after checking the id's range. No choice is cached, so a change of the setting shows
 * at the next lookup. SoundManage asks for a path when it preloads and again when it starts a
 * sound.
 */
#include "Platform/SoundMapping.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

// The row's position is the id; the numbers at the line ends are only comments. A row put in or
// taken out in the middle therefore shifts the sounds after it, and must be matched in
// g_arrSounds_en and in the SOUND_ constants. Rows 0 and 1 must stay the music tracks, because
// SoundManage preloads ids up to 1 as music. Too many rows fail to compile, but too few leave null
// pointers at the end, and making a std::string from one in getSoundPath is undefined behaviour.
const char* const g_arrSounds_cn[kSoundCount] = {
    "res/Sound/android/music_logo.ogg",              // 0
    "res/Sound/android/music_game.ogg",              // 1
    "res/Sound/android/effect_beginbutton.ogg",      // 2
    "res/Sound/android/effect_dianji.ogg",           // 3
    "res/Sound/android/effect_chooseroom.ogg",       // 4
    "res/Sound/android/effect_xifashui.ogg",         // 5
    "res/Sound/android/effect_chongtian.ogg",        // 6
    "res/Sound/android/effect_linyu.ogg",            // 7
    "res/Sound/android/effect_mianqian.ogg",         // 8
    "res/Sound/android/effect_camo.ogg",             // 9
    "res/Sound/android/effect_chuifengji.ogg",       // 10
    "res/Sound/android/effect_jiashi.ogg",           // 11
    "res/Sound/android/effect_qudou.ogg",            // 12
    "res/Sound/android/effect_xiannvbang.ogg",       // 13
    "res/Sound/android/effect_camera.ogg",           // 14
    "res/Sound/android/effect_jiesuo.ogg",           // 15
    "res/Sound/android/effect_fadai.ogg",            // 16
    "res/Sound/android/effect_niujingtou.ogg",       // 17
    "res/Sound/android/effect_jiandao.ogg",          // 18
    "res/Sound/android/effect_tiepian.ogg",          // 19
    "res/Sound/android/effect_diaoluo.ogg",          // 20
    "res/Sound/android/effect_kuangtanchu.ogg",      // 21
    "res/Sound/android/effect_kuangshouhui.ogg",     // 22
    "res/Sound/android/effect_huazhuang.ogg",        // 23
    "res/Sound/android/effect_tumo.ogg",             // 24
    "res/Sound/android/effect_bkbchuxian.ogg",       // 25
    "res/Sound/android/effect_bkbfeiru.ogg",         // 26
    "res/Sound/android/effect_bkbzengjia.ogg",       // 27
    "res/Sound/android/effect_jizhe.ogg",            // 28
    "res/Sound/android/cn/todressroom.ogg",          // 29
    "res/Sound/android/cn/hi.ogg",                   // 30
    "res/Sound/android/cn/hahaha.ogg",               // 31
    "res/Sound/android/cn/Looking_good.ogg",         // 32
    "res/Sound/android/cn/How_do_I_look.ogg",        // 33
    "res/Sound/android/cn/Great.ogg",                // 34
    "res/Sound/android/cn/I_love_it.ogg",            // 35
    "res/Sound/android/cn/cool.ogg",                 // 36
    "res/Sound/android/cn/good.ogg",                 // 37
    "res/Sound/android/cn/Its_great.ogg",            // 38
    "res/Sound/android/cn/Its_perfect.ogg",          // 39
    "res/Sound/android/cn/well_done.ogg",            // 40
    "res/Sound/android/effect_housechange.ogg",      // 41
    "res/Sound/android/effect_roomjiesuo.ogg",       // 42
    "res/Sound/android/effect_kaibaoxiangdaoju.ogg", // 43
    "res/Sound/android/effect_kaibaoxiangjinbi.ogg", // 44
    "res/Sound/android/effect_xuanzejuese.ogg",      // 45
    "res/Sound/android/effect_liwudiaoluo.ogg",      // 46
    "res/Sound/android/cn/Its_perfect_2.ogg",        // 47
    "res/Sound/android/cn/well_done_2.ogg",          // 48
};

// Rows 29 to 40, 47 and 48 are the voice lines and take their files from en/; the other rows
// repeat g_arrSounds_cn, so a changed effect path has to be edited in both tables. Ids 47 and 48
// have no files of their own here: 47 shares the file of 39 and 48 that of 40, while the Chinese
// table has separate _2 files for them.
const char* const g_arrSounds_en[kSoundCount] = {
    "res/Sound/android/music_logo.ogg",              // 0
    "res/Sound/android/music_game.ogg",              // 1
    "res/Sound/android/effect_beginbutton.ogg",      // 2
    "res/Sound/android/effect_dianji.ogg",           // 3
    "res/Sound/android/effect_chooseroom.ogg",       // 4
    "res/Sound/android/effect_xifashui.ogg",         // 5
    "res/Sound/android/effect_chongtian.ogg",        // 6
    "res/Sound/android/effect_linyu.ogg",            // 7
    "res/Sound/android/effect_mianqian.ogg",         // 8
    "res/Sound/android/effect_camo.ogg",             // 9
    "res/Sound/android/effect_chuifengji.ogg",       // 10
    "res/Sound/android/effect_jiashi.ogg",           // 11
    "res/Sound/android/effect_qudou.ogg",            // 12
    "res/Sound/android/effect_xiannvbang.ogg",       // 13
    "res/Sound/android/effect_camera.ogg",           // 14
    "res/Sound/android/effect_jiesuo.ogg",           // 15
    "res/Sound/android/effect_fadai.ogg",            // 16
    "res/Sound/android/effect_niujingtou.ogg",       // 17
    "res/Sound/android/effect_jiandao.ogg",          // 18
    "res/Sound/android/effect_tiepian.ogg",          // 19
    "res/Sound/android/effect_diaoluo.ogg",          // 20
    "res/Sound/android/effect_kuangtanchu.ogg",      // 21
    "res/Sound/android/effect_kuangshouhui.ogg",     // 22
    "res/Sound/android/effect_huazhuang.ogg",        // 23
    "res/Sound/android/effect_tumo.ogg",             // 24
    "res/Sound/android/effect_bkbchuxian.ogg",       // 25
    "res/Sound/android/effect_bkbfeiru.ogg",         // 26
    "res/Sound/android/effect_bkbzengjia.ogg",       // 27
    "res/Sound/android/effect_jizhe.ogg",            // 28
    "res/Sound/android/en/todressroom.ogg",          // 29
    "res/Sound/android/en/hi.ogg",                   // 30
    "res/Sound/android/en/hahaha.ogg",               // 31
    "res/Sound/android/en/Looking_good.ogg",         // 32
    "res/Sound/android/en/How_do_I_look.ogg",        // 33
    "res/Sound/android/en/Great.ogg",                // 34
    "res/Sound/android/en/I_love_it.ogg",            // 35
    "res/Sound/android/en/cool.ogg",                 // 36
    "res/Sound/android/en/good.ogg",                 // 37
    "res/Sound/android/en/Its_great.ogg",            // 38
    "res/Sound/android/en/Its_perfect.ogg",          // 39
    "res/Sound/android/en/well_done.ogg",            // 40
    "res/Sound/android/effect_housechange.ogg",      // 41
    "res/Sound/android/effect_roomjiesuo.ogg",       // 42
    "res/Sound/android/effect_kaibaoxiangdaoju.ogg", // 43
    "res/Sound/android/effect_kaibaoxiangjinbi.ogg", // 44
    "res/Sound/android/effect_xuanzejuese.ogg",      // 45
    "res/Sound/android/effect_liwudiaoluo.ogg",      // 46
    "res/Sound/android/en/Its_perfect.ogg",          // 47
    "res/Sound/android/en/well_done.ogg",            // 48
};

// With the setting true, id 47 gives "res/Sound/android/cn/Its_perfect_2.ogg"; with it false,
// "res/Sound/android/en/Its_perfect.ogg". Id 3 gives the same path either way.
std::string SoundMapping::getSoundPath(RES_SOUND_ID id) {
    // Both ends are checked because the id is a plain int used as an index: the -1 that
    // SoundManage keeps for no music would read before the table, and 49 would read past it. The
    // log text spells out 48, so it has to change along with kSoundCount.
    if (id < 0 || id >= kSoundCount) {
        engine::log("SOUND: no sound with id %d: ids are 0 to 48", id);
        return {};
    }
    // A setting that was never stored reads as false and so chooses the English table.
    // DeviceLanguage is not asked here.
    bool chinese = engine::SettingsStore::instance().getBool("JumpLanguageType", false);
    return (chinese ? g_arrSounds_cn : g_arrSounds_en)[id];
}
