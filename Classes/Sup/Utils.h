#pragma once

#include <string>

// Number texts and the day stamp of the online reward. A day stamp is the local time as year (4 digits), day
// of the year counted from 0 (3), hour, minute and second (2 each): 15 February 2016, 08:30:05 is
// "2016045083005". Times come from the engine clock.
class Utils {
public:
    [[nodiscard]] static std::string toStringFromInt(int n);
    // The integer at the start of text (after blanks), clamped to the int range; 0 for null or no number.
    [[nodiscard]] static int toInt(const char* text);
    // n with "," every `group` digits from the right: 1234567 with group 3 is "1,234,567". A group below 1
    // inserts nothing.
    [[nodiscard]] static std::string toStringFromIntForDigits(int n, int group);
    // n padded with zeros to 2, 3 or 4 digits; 0 or less gives all zeros; longer numbers are written in full.
    [[nodiscard]] static std::string toStringForTime00Int(int n);
    [[nodiscard]] static std::string toStringForTime000Int(int n);
    [[nodiscard]] static std::string toStringForTime0000Int(int n);

    [[nodiscard]] static std::string getSystemTimeFormatForDay();
    // Seconds from the day stamp to now, counting every year as 365 days; negative when the stamp lies in the
    // future. With a limit other than 0: the seconds left of the limit, 0 once it has passed. The fields are
    // read by position; a short or garbled stamp reads its missing fields as 0.
    [[nodiscard]] static long long getSecondDistanceDate(const std::string& stamp, long long limit);
};
