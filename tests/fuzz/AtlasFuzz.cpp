// libFuzzer target: a text atlas from arbitrary bytes must parse or fail cleanly.

#include "engine/anim/Atlas.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::unique_ptr<engine::Atlas> atlas =
        engine::Atlas::parse(std::string(reinterpret_cast<const char*>(bytes), size), "fuzz.atlas");
    if (atlas) {
        (void)atlas->findRegion("body");
        (void)atlas->getRegionCount();
    }
    return 0;
}
