/*
 * Answers questions about C strings and writes transformed copies of them into caller-supplied
 * buffers. The tests and number readers work on the bytes directly. The transforms share one path:
 * the source becomes a std::string, SupString does the work, and copyOut checks the size before
 * anything reaches the buffer. Since the source is copied first, dst and src may be the same
 * buffer.
 */
#include "Sup/SupCString.h"

#include "Sup/SupString.h"

#include "engine/core/Log.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace sup {

namespace {

std::string textOf(const char* text) {
    return text ? std::string(text) : std::string();
}

bool isDigitChar(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool SupCString::isDigit(const char* text) {
    // An empty text passes, because SupString finds no byte that is not a digit; only null fails.
    return text != nullptr && SupString::isDigit(text);
}

int SupCString::string2Int(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    // strtoll stops at its own limits, so the clamp sees a usable value even for very long input:
    // "99999999999" gives 2147483647.
    long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : value));
}

double SupCString::string2Double(const char* text) {
    // Null takes this exit too, and string2Int turns it into 0.
    if (text == nullptr || std::strchr(text, '.') == nullptr) {
        return string2Int(text);
    }
    const char* p = text;
    // The sign is kept apart because a whole part of 0 could not carry it: "-0.5" builds 0.5 and
    // is negated at the end.
    double sign = 1.0;
    if (*p == '-' || *p == '+') {
        sign = *p == '-' ? -1.0 : 1.0;
        ++p;
    }
    double value = 0.0;
    for (; isDigitChar(*p); ++p) {
        value = value * 10.0 + (*p - '0');
    }
    if (*p == '.') {
        // digit / 10^k rather than digit * 0.1^k: the powers of ten are exact, so "0.3" reads as 0.3.
        double power = 10.0;
        for (++p; isDigitChar(*p); ++p, power *= 10.0) {
            value += (*p - '0') / power;
        }
    }
    return sign * value;
}

bool SupCString::isWhiteSpace(const char* text) {
    // The leading run of blanks must cover the whole length, so an empty text counts as white
    // space.
    return text != nullptr && std::strspn(text, " \t\n\r") == std::strlen(text);
}

bool SupCString::isStartsWidth(const char* text, const char* prefix) {
    return text != nullptr && prefix != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool SupCString::isEndsWidth(const char* text, const char* suffix) {
    if (text == nullptr || suffix == nullptr) {
        return false;
    }
    size_t length = std::strlen(text);
    size_t suffixLength = std::strlen(suffix);
    // The length test comes first, since a longer suffix would put the start of the comparison
    // before the text.
    return suffixLength <= length && std::strcmp(text + length - suffixLength, suffix) == 0;
}

bool SupCString::toUpper(char* dst, size_t size, const char* src) {
    return copyOut(dst, size, SupString::toUpper(textOf(src)), "toUpper");
}

bool SupCString::toLower(char* dst, size_t size, const char* src) {
    return copyOut(dst, size, SupString::toLower(textOf(src)), "toLower");
}

bool SupCString::ltrim(char* dst, size_t size, const char* src) {
    return copyOut(dst, size, SupString::ltrim(textOf(src)), "ltrim");
}

bool SupCString::rtrim(char* dst, size_t size, const char* src) {
    return copyOut(dst, size, SupString::rtrim(textOf(src)), "rtrim");
}

bool SupCString::trim(char* dst, size_t size, const char* src) {
    return copyOut(dst, size, SupString::trim(textOf(src)), "trim");
}

bool SupCString::replace(char* dst, size_t size, const char* src, const char* from, const char* to) {
    // The pointers go on unchecked because the SupString overload for C strings reads null as
    // empty.
    return copyOut(dst, size, SupString::replace(textOf(src), from, to), "replace");
}

bool SupCString::copyOut(char* dst, size_t size, const std::string& result, const char* operation) {
    if (dst == nullptr || size == 0) {
        engine::log("SUP: %s refused (no output buffer): nothing can be written", operation);
        return false;
    }
    // A result as long as the buffer is refused as well, as the terminator needs one byte more: 4
    // characters need a size of 5.
    if (result.size() >= size) {
        engine::log("SUP: %s refused (%zu bytes into a buffer of %zu): result does not fit", operation,
                    result.size() + 1, size);
        dst[0] = '\0';
        return false;
    }
    std::memcpy(dst, result.c_str(), result.size() + 1);
    return true;
}

} // namespace sup
