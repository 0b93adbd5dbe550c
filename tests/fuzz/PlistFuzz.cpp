// libFuzzer target: property lists from arbitrary bytes (sprite sheets and particle effects) must parse or
// fail cleanly, and a particle effect's embedded picture must decode or fail cleanly.

#include "engine/particles/ParticleConfig.h"
#include "engine/render/Image.h"
#include "engine/render/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Reads every value the way the sheet and particle loaders do.
std::size_t walk(const engine::PlistValue& value) {
    std::size_t seen = value.getString().size() + (value.getBool() ? 1 : 0);
    for (const auto& entry : value.getEntries()) {
        seen += entry.first.size() + walk(entry.second);
        (void)value.find(entry.first);
    }
    (void)value.numberOr("format", 2.0);
    (void)value.stringOr("textureFileName", "");
    (void)value.boolOr("rotated", false);
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    (void)walk(engine::PlistValue::parse(text, error));
    if (std::optional<engine::ParticleConfig> config = engine::ParticleConfig::parse(text, error)) {
        const engine::Image image = config->decodeEmbeddedImage(error);
        if (!image.isEmpty()) {
            (void)image.getPixel(image.getWidth() - 1, image.getHeight() - 1);
        }
    }
    return 0;
}
