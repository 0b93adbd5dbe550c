/*
 * Reduces a chosen code, or else the environment's locale, to its leading letters in lower case.
 */
#include "Platform/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>

std::string DeviceLanguage::s_chosen;

namespace {

// "zh_CN.UTF-8" and "zh-Hans" give "zh".
std::string languageOf(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

} // namespace

std::string DeviceLanguage::get() {
    if (!s_chosen.empty()) {
        return s_chosen;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        // A variable set to an empty text counts as unset, and the next one is tried.
        if (locale != nullptr && *locale != '\0') {
            return languageOf(locale);
        }
    }
    return "en";
}

void DeviceLanguage::set(const std::string& code) {
    // Stores "pt" for "pt-BR"; a code that does not start with a letter clears the choice.
    s_chosen = languageOf(code);
}
