#pragma once

#include <fstream>
#include <sstream>
#include <string>

// Test fixtures live in a fixtures/ folder beside the test source that names them.
namespace support {

inline std::string fixturePath(const std::string& name, const char* caller = __builtin_FILE()) {
    const std::string here = caller;
    return here.substr(0, here.find_last_of('/')) + "/fixtures/" + name;
}

// The fixture's bytes; empty when it is missing.
inline std::string readFixture(const std::string& name, const char* caller = __builtin_FILE()) {
    std::ifstream in(fixturePath(name, caller), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace support
