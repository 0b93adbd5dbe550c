/*
 * Checks the C string helpers of SupCString, which take plain char pointers and write into a
 * buffer of the caller. The reading functions turn text into numbers or yes/no answers and accept
 * a null pointer where tested. The writing functions get the buffer size and return whether the
 * result fitted, terminator included. A result that does not fit leaves an empty string and a log
 * line.
 */
#include "Sup/SupCString.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sup::SupCString;

TEST(SupCString, ReadsIntegers) {
    EXPECT_EQ(SupCString::string2Int("42"), 42);
    // Leading space is skipped and reading stops at the first character that is not a digit.
    EXPECT_EQ(SupCString::string2Int(" -7x"), -7);
    EXPECT_EQ(SupCString::string2Int("x"), 0);
    EXPECT_EQ(SupCString::string2Int(nullptr), 0);
    // A value too large for int is held at the largest int and does not wrap round.
    EXPECT_EQ(SupCString::string2Int("99999999999"), 2147483647);
}

TEST(SupCString, ReadsDecimalsDigitByDigit) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"3.25", 3.25}, {"-0.5", -0.5}, {"+12.125", 12.125}, {".75", 0.75}, {"17", 17.0}, {"5.", 5.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SupCString::string2Double(c.text), c.value) << c.text;
    }
}

TEST(SupCString, EachDecimalDigitIsDividedByItsPowerOfTen) {
    // Exactly digit / 10^k added up, not a tenth multiplied k times (which reads "0.3" as 0.30000000000000004).
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"0.3", 3 / 10.0},
        {"0.07", 7 / 100.0},
        {"-0.3", -(3 / 10.0)},
        {"2.35", 2 + 3 / 10.0 + 5 / 100.0},
    };
    for (const Case& c : cases) {
        // Compared for exact equality, since EXPECT_DOUBLE_EQ would let through the last-bit
        // difference that this test is about.
        EXPECT_EQ(SupCString::string2Double(c.text), c.value) << c.text;
    }
}

TEST(SupCString, ClassifiesText) {
    EXPECT_TRUE(SupCString::isDigit("123"));
    EXPECT_FALSE(SupCString::isDigit("1 2"));
    EXPECT_FALSE(SupCString::isDigit(nullptr));
    EXPECT_TRUE(SupCString::isWhiteSpace(" \t\r\n"));
    EXPECT_FALSE(SupCString::isWhiteSpace(" a"));
    EXPECT_TRUE(SupCString::isStartsWidth("effect_camera.ogg", "effect_"));
    EXPECT_FALSE(SupCString::isStartsWidth("ef", "effect_"));
    EXPECT_TRUE(SupCString::isEndsWidth("effect_camera.ogg", ".ogg"));
    // A text shorter than the ending cannot match, even if all of it occurs there.
    EXPECT_FALSE(SupCString::isEndsWidth("ogg", ".ogg"));
}

TEST(SupCString, WritesTerminatedResults) {
    char buffer[16];
    EXPECT_TRUE(SupCString::toUpper(buffer, sizeof buffer, "abc"));
    EXPECT_STREQ(buffer, "ABC");
    EXPECT_TRUE(SupCString::trim(buffer, sizeof buffer, "  x  "));
    EXPECT_STREQ(buffer, "x");
    // The inserted "aa" is not searched again, so each of the two letters is doubled just once.
    EXPECT_TRUE(SupCString::replace(buffer, sizeof buffer, "aba", "a", "aa"));
    EXPECT_STREQ(buffer, "aabaa");
}

TEST(SupCString, RefusesResultsThatDoNotFit) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    char buffer[5] = "xxxx";
    EXPECT_FALSE(SupCString::replace(buffer, sizeof buffer, "aba", "a", "aa")); // "aabaa" needs 6 bytes
    // The sink refers to the local list of lines, so it is taken away before any assertion can
    // leave the test.
    engine::setLogSink({});
    EXPECT_STREQ(buffer, "");
    // Exactly one line for one refused call.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("replace refused"), std::string::npos);
    // Four letters and the terminator use all 5 bytes, the largest result that is still accepted.
    EXPECT_TRUE(SupCString::toLower(buffer, sizeof buffer, "ABCD")); // exactly fills the buffer
    EXPECT_STREQ(buffer, "abcd");
}
