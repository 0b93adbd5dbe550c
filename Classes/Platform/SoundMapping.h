#pragma once

#include <string>

// Sound ids: 0 home music, 1 hub and room music, 2-48 effects (3 a button click, 21 a box opens, 22 a panel
// opens or closes).
using RES_SOUND_ID = int;

constexpr int kSoundCount = 49;

// The sound files by id, for the Chinese resources and for the others; they differ only in the voice lines.
extern const char* const g_arrSounds_cn[kSoundCount];
extern const char* const g_arrSounds_en[kSoundCount];

class SoundMapping {
public:
    // The file of id from the table that the stored bool "JumpLanguageType" chooses now; "" and a log line
    // for an id outside 0-48.
    [[nodiscard]] static std::string getSoundPath(RES_SOUND_ID id);
};
