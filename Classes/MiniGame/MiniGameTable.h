#pragma once

#include <string>

// One of the three mini-games: its name, its pictures under the language folder, and the score a round
// must reach to be won. The index (0 hit the mouse, 1 find the cat, 2 fishing) is the game's number
// everywhere in the mini-games.
struct MiniGameRecord {
    const char* name;
    const char* listPicture;
    const char* titlePicture;
    const char* previewPicture;
    int target;
};

class MiniGameTable {
public:
    static constexpr int kGameCount = 3;
    static constexpr int kHitMouse = 0;
    static constexpr int kFindCat = 1;
    static constexpr int kFishing = 2;

    // The record of a game index; null outside 0-2.
    [[nodiscard]] static const MiniGameRecord* getRecord(int index);
};
