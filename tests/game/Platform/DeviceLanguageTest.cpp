/*
 * Checks how the short language code is worked out from the process environment and from an
 * explicit choice. The tests change real environment variables through the fixture's helper and
 * compare what DeviceLanguage::get() then returns. Both the variables and the chosen language
 * outlive a test, so the fixture saves the former beforehand and resets both afterwards.
 */
#include "Platform/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets the locale variables of this process for one test and puts the old values back afterwards.
class DeviceLanguageTest : public testing::Test {
protected:
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (const char* variable : kVariables) {
            const char* value = std::getenv(variable);
            // An unset variable is kept apart from an empty one, and the text is copied because a
            // later setenv may invalidate the pointer from getenv.
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        DeviceLanguage::set("");
        for (size_t i = 0; i < m_saved.size(); ++i) {
            setLocale(kVariables[i], m_saved[i] ? m_saved[i]->c_str() : nullptr);
        }
    }
    static void setLocale(const char* variable, const char* value) {
        if (value) {
            setenv(variable, value, 1);
        } else {
            unsetenv(variable);
        }
    }

    std::vector<std::optional<std::string>> m_saved;
};

} // namespace

TEST_F(DeviceLanguageTest, ComesFromTheFirstLocaleVariableThatIsSet) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
    };
    // An empty variable is passed over like an unset one: with "", "" and "zh-Hans" the third
    // decides and gives "zh". With nothing usable the answer is "en".
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", "zh"},
        {nullptr, nullptr, "en_GB.UTF-8", "en"},
        {"zh_TW", nullptr, "en_US", "zh"},
        {nullptr, "fr_FR", "zh_CN", "fr"},
        {"", "", "zh-Hans", "zh"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "", "en"},
    };
    for (const Case& c : cases) {
        setLocale("LC_ALL", c.all);
        setLocale("LC_MESSAGES", c.messages);
        setLocale("LANG", c.lang);
        EXPECT_EQ(DeviceLanguage::get(), c.language) << (c.lang ? c.lang : "no LANG");
    }
}

TEST_F(DeviceLanguageTest, ChosenLanguageWinsOverTheEnvironmentUntilCleared) {
    setLocale("LC_ALL", "en_US.UTF-8");
    DeviceLanguage::set("zh_CN");
    EXPECT_EQ(DeviceLanguage::get(), "zh");
    DeviceLanguage::set("");
    EXPECT_EQ(DeviceLanguage::get(), "en");
}
