#pragma once

#include <string>

// Sound ids: 0 home music, 1 hub and room music, 2-48 effects (3 a button click, 21 a box opens, 22 a panel
// opens or closes).
using RES_SOUND_ID = int;

constexpr int kSoundCount = 49;

// The ids by name, each after its file in the Chinese table; the voice lines (the files of "cn/" and "en/")
// start with VOICE_.
constexpr RES_SOUND_ID SOUND_MUSIC_LOGO = 0;  // home screen music
constexpr RES_SOUND_ID SOUND_MUSIC_GAME = 1;  // hub and room music
constexpr RES_SOUND_ID SOUND_BEGINBUTTON = 2; // the start button
constexpr RES_SOUND_ID SOUND_DIANJI = 3;      // a button click
constexpr RES_SOUND_ID SOUND_CHOOSEROOM = 4;
constexpr RES_SOUND_ID SOUND_XIFASHUI = 5;
constexpr RES_SOUND_ID SOUND_CHONGTIAN = 6;
constexpr RES_SOUND_ID SOUND_LINYU = 7;
constexpr RES_SOUND_ID SOUND_MIANQIAN = 8;
constexpr RES_SOUND_ID SOUND_CAMO = 9;
constexpr RES_SOUND_ID SOUND_CHUIFENGJI = 10;
constexpr RES_SOUND_ID SOUND_JIASHI = 11;
constexpr RES_SOUND_ID SOUND_QUDOU = 12;
constexpr RES_SOUND_ID SOUND_XIANNVBANG = 13;
constexpr RES_SOUND_ID SOUND_CAMERA = 14;
constexpr RES_SOUND_ID SOUND_JIESUO = 15;
constexpr RES_SOUND_ID SOUND_FADAI = 16;
constexpr RES_SOUND_ID SOUND_NIUJINGTOU = 17;
constexpr RES_SOUND_ID SOUND_JIANDAO = 18;
constexpr RES_SOUND_ID SOUND_TIEPIAN = 19;
constexpr RES_SOUND_ID SOUND_DIAOLUO = 20;
constexpr RES_SOUND_ID SOUND_KUANGTANCHU = 21;  // a box opens
constexpr RES_SOUND_ID SOUND_KUANGSHOUHUI = 22; // a form panel opens or closes
constexpr RES_SOUND_ID SOUND_HUAZHUANG = 23;
constexpr RES_SOUND_ID SOUND_TUMO = 24;
constexpr RES_SOUND_ID SOUND_BKBCHUXIAN = 25;
constexpr RES_SOUND_ID SOUND_BKBFEIRU = 26;
constexpr RES_SOUND_ID SOUND_BKBZENGJIA = 27;
constexpr RES_SOUND_ID SOUND_JIZHE = 28;
constexpr RES_SOUND_ID SOUND_VOICE_TODRESSROOM = 29;
constexpr RES_SOUND_ID SOUND_VOICE_HI = 30;
constexpr RES_SOUND_ID SOUND_VOICE_HAHAHA = 31;
constexpr RES_SOUND_ID SOUND_VOICE_LOOKING_GOOD = 32;
constexpr RES_SOUND_ID SOUND_VOICE_HOW_DO_I_LOOK = 33;
constexpr RES_SOUND_ID SOUND_VOICE_GREAT = 34;
constexpr RES_SOUND_ID SOUND_VOICE_I_LOVE_IT = 35;
constexpr RES_SOUND_ID SOUND_VOICE_COOL = 36;
constexpr RES_SOUND_ID SOUND_VOICE_GOOD = 37;
constexpr RES_SOUND_ID SOUND_VOICE_ITS_GREAT = 38;
constexpr RES_SOUND_ID SOUND_VOICE_ITS_PERFECT = 39;
constexpr RES_SOUND_ID SOUND_VOICE_WELL_DONE = 40;
constexpr RES_SOUND_ID SOUND_HOUSECHANGE = 41;
constexpr RES_SOUND_ID SOUND_ROOMJIESUO = 42;
constexpr RES_SOUND_ID SOUND_KAIBAOXIANGDAOJU = 43;
constexpr RES_SOUND_ID SOUND_KAIBAOXIANGJINBI = 44;
constexpr RES_SOUND_ID SOUND_XUANZEJUESE = 45;
constexpr RES_SOUND_ID SOUND_LIWUDIAOLUO = 46;
constexpr RES_SOUND_ID SOUND_VOICE_ITS_PERFECT_2 = 47;
constexpr RES_SOUND_ID SOUND_VOICE_WELL_DONE_2 = 48;

// The sound files by id, for the Chinese resources and for the others; they differ only in the voice lines.
extern const char* const g_arrSounds_cn[kSoundCount];
extern const char* const g_arrSounds_en[kSoundCount];

class SoundMapping {
public:
    // The file of id from the table that the stored bool "JumpLanguageType" chooses now; "" and a log line
    // for an id outside 0-48.
    [[nodiscard]] static std::string getSoundPath(RES_SOUND_ID id);
};
