#pragma once

#include <string>

// Settings addressed by number rather than by key.
enum SAVE_ID : int { SAVE_ID_IS_MUSIC_ON = 1, SAVE_ID_IS_SOUND_ON = 2 };

// The keys of the SAVE_ID settings.
class SaveMapping {
public:
    // The key of id; "" (and a log line) for a number that is not a SAVE_ID, so nothing is read or written.
    [[nodiscard]] static std::string getSaveKey(int id);
};
