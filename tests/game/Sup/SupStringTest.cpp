/*
 * Checks the std::string helpers of SupString: number formatting, digit tests, case, trimming and
 * replacing. Several helpers come in two forms, one that changes its argument in place and one
 * that returns a new string, and which one is called depends on the argument.
 */
#include "Sup/SupString.h"

#include <gtest/gtest.h>

using sup::SupString;

TEST(SupString, FormatsNumbers) {
    // The value lies outside the 32-bit range, so it must pass through as a long long.
    EXPECT_EQ(SupString::int2String(-9000000000LL), "-9000000000");
    EXPECT_EQ(SupString::double2String(2.5), "2.500000");
    EXPECT_EQ(SupString::double2String(1e300).size(), 308u); // 301 digits, '.', six decimals
}

TEST(SupString, IsDigitAcceptsOnlyDecimalDigits) {
    EXPECT_TRUE(SupString::isDigit("0123456789"));
    // An empty text holds nothing that is not a digit, so it counts as digits.
    EXPECT_TRUE(SupString::isDigit(""));
    EXPECT_FALSE(SupString::isDigit("12a"));
    EXPECT_FALSE(SupString::isDigit("-1"));
}

TEST(SupString, ChangesCaseOfAsciiLettersOnly) {
    // The two bytes above 0x7f are one UTF-8 letter. Changing either of them would break the
    // character.
    std::string text = "aZ9\xc3\xa9-";
    SupString::toUpper(text);
    EXPECT_EQ(text, "AZ9\xc3\xa9-");
    const std::string original = "MiX";
    EXPECT_EQ(SupString::toLower(original), "mix");
    EXPECT_EQ(original, "MiX");
}

TEST(SupString, TrimsOnlySpaces) {
    struct Case {
        const char* text;
        const char* left;
        const char* right;
        const char* both;
    };
    const Case cases[] = {
        {"  a b  ", "a b  ", "  a b", "a b"},
        {"    ", "", "", ""},
        {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        // The const text selects the forms that return a copy; the plain string further down
        // selects the one that trims in place.
        const std::string text = c.text;
        EXPECT_EQ(SupString::ltrim(text), c.left) << '"' << c.text << '"';
        EXPECT_EQ(SupString::rtrim(text), c.right) << '"' << c.text << '"';
        EXPECT_EQ(SupString::trim(text), c.both) << '"' << c.text << '"';
        std::string inPlace = c.text;
        SupString::trim(inPlace);
        EXPECT_EQ(inPlace, c.both);
    }
}

TEST(SupString, ReplaceContinuesAfterInsertedText) {
    std::string text = "aba";
    // The search goes on behind the inserted text. Starting again at the insertion would find the
    // new "a" and never end.
    SupString::replace(text, "a", "aa");
    EXPECT_EQ(text, "aabaa");
    EXPECT_EQ(SupString::replace(std::string("a.b.c"), std::string("."), std::string("::")), "a::b::c");
    EXPECT_EQ(SupString::replace(std::string("aaaa"), "aa", "b"), "bb");
}

TEST(SupString, ReplaceWithEmptyPatternChangesNothing) {
    std::string text = "abc";
    // An empty pattern matches at every position, so it has to be turned away before the search.
    SupString::replace(text, "", "x");
    EXPECT_EQ(text, "abc");
}
