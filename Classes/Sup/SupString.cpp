/*
 * Converts numbers to text and changes case, trims or replaces in byte strings. The work is done
 * once, in the overloads that change their argument; the const overloads copy the text and hand
 * the copy to them. Which one runs depends on whether the argument is a modifiable string, so a
 * temporary always takes the copying form.
 */
#include "Sup/SupString.h"

#include <algorithm>
#include <cstdio>

namespace sup {

namespace {

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string SupString::int2String(long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    return buffer;
}

std::string SupString::double2String(double value) {
    // "%f" of a huge double has over 300 digits, so ask for the length first.
    int length = std::snprintf(nullptr, 0, "%f", value);
    // snprintf counts without the terminator: 1.5 gives "1.500000", length 8. The second call
    // passes one more so the last digit is kept, and its terminator lands on the string's own.
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", value);
    return text;
}

bool SupString::isDigit(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void SupString::toUpper(std::string& text) {
    std::transform(text.begin(), text.end(), text.begin(), upperAscii);
}

void SupString::toLower(std::string& text) {
    std::transform(text.begin(), text.end(), text.begin(), lowerAscii);
}

std::string SupString::toUpper(const std::string& text) {
    std::string copy = text;
    // copy is not const, so this picks the overload that changes its argument instead of calling
    // itself.
    toUpper(copy);
    return copy;
}

std::string SupString::toLower(const std::string& text) {
    std::string copy = text;
    toLower(copy);
    return copy;
}

void SupString::ltrim(std::string& text) {
    // With nothing but spaces the search finds no position, and the minimum turns that into the
    // full length, which empties the text.
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
}

void SupString::rtrim(std::string& text) {
    size_t last = text.find_last_not_of(' ');
    // For "ab  " last is 1 and the cut starts at 2; a text of spaces only is cut from 0.
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void SupString::trim(std::string& text) {
    rtrim(text);
    ltrim(text);
}

std::string SupString::ltrim(const std::string& text) {
    std::string copy = text;
    ltrim(copy);
    return copy;
}

std::string SupString::rtrim(const std::string& text) {
    std::string copy = text;
    rtrim(copy);
    return copy;
}

std::string SupString::trim(const std::string& text) {
    std::string copy = text;
    trim(copy);
    return copy;
}

void SupString::replace(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) {
        return;
    }
    // Replacing "a" by "ba" in "aa" gives "baa", goes on at 2, gives "baba" and ends at 4.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

void SupString::replace(std::string& text, const char* from, const char* to) {
    // Null reads as empty: a null from changes nothing, a null to deletes the matches. The
    // explicit strings select the other overload; bare pointers would call this one again.
    replace(text, std::string(from ? from : ""), std::string(to ? to : ""));
}

std::string SupString::replace(const std::string& text, const std::string& from, const std::string& to) {
    std::string copy = text;
    replace(copy, from, to);
    return copy;
}

std::string SupString::replace(const std::string& text, const char* from, const char* to) {
    std::string copy = text;
    replace(copy, from, to);
    return copy;
}

} // namespace sup
