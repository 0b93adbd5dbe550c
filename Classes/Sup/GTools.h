#pragma once

#include "Sup/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

// Game-level helpers: random draws, time texts, list look-ups and splitting, and the bookkeeping of the
// random pop-up ad. Made on first use and never destroyed.
class GTools : public sup::Singleton<GTools> {
public:
    // a + (lrand48() mod n), as Tools::random.
    [[nodiscard]] static int random(int a, int n);
    // Seconds since the epoch.
    [[nodiscard]] static int64_t currentMachineTime();
    // The local time as "hh/mm".
    [[nodiscard]] static std::string currentTime();
    // "m:ss": minutes are taken modulo 60 and not padded (3605 gives "0:05").
    [[nodiscard]] static std::string intToTime(int seconds);
    // Index of the first element equal to value, or -1.
    [[nodiscard]] static int findValueInList(const std::vector<int>& list, int value);
    // count distinct indices into list in draw order, each drawn as lrand48() mod size and drawn again while
    // taken. Empty when count is not smaller than the list size.
    [[nodiscard]] static std::vector<int> randomIndexFromList(const std::vector<int>& list, int count);

    [[nodiscard]] bool canShowRandomPopAd() const { return true; }
    void endRandomPopAd();
    [[nodiscard]] int64_t getLastRandomPopAdTime() const { return m_lastRandomPopAdTime; }

    // Consuming split: text goes on one byte after the start of each separator, so only one-byte separators
    // split cleanly; a trailing separator adds no empty piece.
    [[nodiscard]] static std::vector<std::string> splitString(const std::string& text, const std::string& sep);
    // Plain split: "a,b," gives "a", "b", ""; the empty text gives one empty piece; an empty separator none.
    [[nodiscard]] static std::vector<std::string> split(const std::string& text, const std::string& sep);
    // Piece `index` of split(text, sep), or "" when there is no such piece.
    [[nodiscard]] static std::string getStrInPatternString(const std::string& text, const std::string& sep, int index);

private:
    int64_t m_lastRandomPopAdTime = 0;
    int m_randomPopAdCounter = 0;
};
