#pragma once

#include <string>

namespace sup {

// Operations on byte strings. Case changes touch ASCII letters only; trimming removes the space character
// only. The `std::string&` forms change their argument, the `const std::string&` forms return a copy.
class SupString {
public:
    [[nodiscard]] static std::string int2String(long long value);
    // Six decimals ("%f").
    [[nodiscard]] static std::string double2String(double value);
    // True when every byte is '0'-'9', so also for the empty string.
    [[nodiscard]] static bool isDigit(const std::string& text);

    static void toUpper(std::string& text);
    static void toLower(std::string& text);
    [[nodiscard]] static std::string toUpper(const std::string& text);
    [[nodiscard]] static std::string toLower(const std::string& text);

    static void ltrim(std::string& text);
    static void rtrim(std::string& text);
    static void trim(std::string& text);
    [[nodiscard]] static std::string ltrim(const std::string& text);
    [[nodiscard]] static std::string rtrim(const std::string& text);
    [[nodiscard]] static std::string trim(const std::string& text);

    // Replaces every occurrence left to right; the scan goes on after the inserted text, so a `to` that
    // contains `from` cannot loop. An empty `from` changes nothing.
    static void replace(std::string& text, const std::string& from, const std::string& to);
    static void replace(std::string& text, const char* from, const char* to);
    [[nodiscard]] static std::string replace(const std::string& text, const std::string& from, const std::string& to);
    [[nodiscard]] static std::string replace(const std::string& text, const char* from, const char* to);
};

} // namespace sup
