#include "Custom/GraphicsBoardCoverage.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace {

struct Reference {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha; // row 0 at the top
};

// The alpha bits of a pixel read back as one word (bytes r, g, b, a in memory).
constexpr uint32_t AlphaBits = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0xFF000000u : 0x000000FFu;

// Null when the picture cannot be decoded (logged by the loader); such a file is tried again next time.
const Reference* referenceOf(const std::string& file) {
    static std::map<std::string, Reference> references;
    auto found = references.find(file);
    if (found != references.end()) {
        return &found->second;
    }
    const engine::Image image = engine::Image::load(file);
    if (image.isEmpty()) {
        return nullptr;
    }
    Reference reference;
    reference.width = image.getWidth();
    reference.height = image.getHeight();
    const std::size_t count = static_cast<std::size_t>(reference.width) * static_cast<std::size_t>(reference.height);
    reference.alpha.resize(count);
    const uint8_t* pixels = image.getData();
    for (std::size_t i = 0; i < count; ++i) {
        reference.alpha[i] = pixels[i * 4 + 3];
    }
    return &references.emplace(file, std::move(reference)).first->second;
}

struct Counts {
    uint32_t visible = 0;
    uint32_t covered = 0;
};

// Kept apart and branch-free so that the compiler vectorises it.
Counts countRow(const uint8_t* reference, const uint32_t* mask, int width) {
    Counts counts;
    for (int x = 0; x < width; ++x) {
        const uint32_t visible = reference[x] != 0;
        counts.visible += visible;
        counts.covered += visible & static_cast<uint32_t>((mask[x] & AlphaBits) != 0);
    }
    return counts;
}

} // namespace

float GraphicsBoardCoverage::measure(const std::string& referenceFile, engine::Size viewSize,
                                     engine::RenderTexture* mask) {
    if (!mask) {
        engine::log("%s function:%s line:%d", "Classes/Custom/GraphicsBoardCoverage", __func__, __LINE__);
        return 0.0f;
    }
    // Read back as GL keeps it: texture row r holds picture row r from the top, so no flip is needed.
    // The buffer is kept because a fresh one would be paged in anew on every measurement.
    static std::vector<uint32_t> pixels;
    const int maskWidth = mask->getWidth();
    pixels.resize(static_cast<std::size_t>(maskWidth) * static_cast<std::size_t>(mask->getHeight()));
    mask->readPixels(reinterpret_cast<uint8_t*>(pixels.data()));

    Counts total;
    if (const Reference* reference = referenceOf(referenceFile)) {
        // Only pixels that the view, the reference and the mask all have.
        const int width = std::min({static_cast<int>(viewSize.width), reference->width, maskWidth});
        const int height = std::min({static_cast<int>(viewSize.height), reference->height, mask->getHeight()});
        for (int y = 0; y < height; ++y) {
            const Counts row =
                countRow(&reference->alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(reference->width)],
                         &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(maskWidth)], width);
            total.visible += row.visible;
            total.covered += row.covered;
        }
    }
    const float rate = static_cast<float>(total.covered) / static_cast<float>(total.visible);
    engine::log("render = %d", static_cast<int>(reinterpret_cast<intptr_t>(mask)));
    engine::log("rate = %f\n", static_cast<double>(rate));
    return rate;
}

bool GraphicsBoardCoverage::isCovered(const std::string& referenceFile, engine::Size viewSize,
                                      engine::RenderTexture* mask) {
    return static_cast<double>(measure(referenceFile, viewSize, mask)) >= PassRate;
}
