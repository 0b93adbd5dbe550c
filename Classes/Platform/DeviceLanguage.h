#pragma once

#include <string>

// The language the device is set to, as the lower-case language code of its locale ("zh", "en"). The desktop
// program may set it from its command line; otherwise it comes from the locale of the environment (LC_ALL,
// then LC_MESSAGES, then LANG), and an unset locale means English. Main thread only.
class DeviceLanguage {
public:
    [[nodiscard]] static std::string get();
    // An empty code goes back to the environment's locale.
    static void set(const std::string& code);

private:
    static std::string s_chosen;
};
