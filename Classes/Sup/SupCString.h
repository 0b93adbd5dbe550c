#pragma once

#include <cstddef>
#include <string>

namespace sup {

// Operations on NUL-terminated byte strings. A null text counts as no text: tests answer false, numbers read
// 0. The operations with an output buffer write into `dst` of `size` bytes and always terminate it; a result
// that does not fit is refused (dst becomes "", false and a log line) instead of being cut.
class SupCString {
public:
    [[nodiscard]] static bool isDigit(const char* text);
    // The leading integer as "%d" reads it; out-of-range values are clamped to the int range.
    [[nodiscard]] static int string2Int(const char* text);
    // Without a '.' as string2Int; otherwise an optional sign, the digits before the '.' and the digits after
    // it, digit k after the point worth digit / 10^k.
    [[nodiscard]] static double string2Double(const char* text);
    // True when every byte is a space, tab, line feed or carriage return.
    [[nodiscard]] static bool isWhiteSpace(const char* text);
    [[nodiscard]] static bool isStartsWidth(const char* text, const char* prefix);
    [[nodiscard]] static bool isEndsWidth(const char* text, const char* suffix);

    static bool toUpper(char* dst, size_t size, const char* src);
    static bool toLower(char* dst, size_t size, const char* src);
    static bool ltrim(char* dst, size_t size, const char* src);
    static bool rtrim(char* dst, size_t size, const char* src);
    static bool trim(char* dst, size_t size, const char* src);
    static bool replace(char* dst, size_t size, const char* src, const char* from, const char* to);

private:
    static bool copyOut(char* dst, size_t size, const std::string& result, const char* operation);
};

} // namespace sup
