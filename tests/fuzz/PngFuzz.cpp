// libFuzzer target: pictures from arbitrary bytes must decode or fail cleanly, and what decodes must
// encode again.

#include "engine/render/Image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::Image image = engine::Image::decodePng(bytes, size, "fuzz.png");
    if (!image.isEmpty()) {
        image.premultiply();
        image.flipVertical();
        (void)image.encodePng();
    }
    return 0;
}
