// libFuzzer target: pictures from arbitrary bytes must decode or fail cleanly, and what decodes must
// encode again.

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::Image image = engine::Image::decodePng(bytes, size, "fuzz.png");
    if (!image.isEmpty()) {
        image.premultiply();
        image.flipVertical();
        (void)image.encodePng();
    }
    return 0;
}
