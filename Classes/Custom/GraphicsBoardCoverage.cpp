#include "Custom/GraphicsBoardCoverage.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// The alpha bits of a pixel read back as one word (bytes r, g, b, a in memory).
constexpr uint32_t AlphaBits = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0xFF000000u : 0x000000FFu;

// A row's pixels [x0, x1) in which the reference is visible.
struct Run {
    int x0;
    int x1;
};

// A reference picture reduced to the runs of its visible pixels: counting then reads nothing of the
// reference and only the part of the mask that the picture shows.
struct Reference {
    int width = 0;
    int height = 0;
    std::vector<Run> runs;            // row by row, left to right
    std::vector<std::size_t> rowRuns; // runs of row y: [rowRuns[y], rowRuns[y + 1])
};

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
    reference.rowRuns.push_back(0);
    for (int y = 0; y < reference.height; ++y) {
        int x = 0;
        while (x < reference.width) {
            while (x < reference.width && image.getPixel(x, y).a == 0) {
                ++x;
            }
            const int x0 = x;
            while (x < reference.width && image.getPixel(x, y).a != 0) {
                ++x;
            }
            if (x > x0) {
                reference.runs.push_back({x0, x});
            }
        }
        reference.rowRuns.push_back(reference.runs.size());
    }
    return &references.emplace(file, std::move(reference)).first->second;
}

// Desktop x86 builds target plain SSE2; a second body for AVX2, chosen when the program loads, counts
// nearly twice as fast. Other targets vectorise the loop with their own baseline.
#if defined(__x86_64__)
#define COVERAGE_COUNT_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define COVERAGE_COUNT_CLONES
#endif

// Kept apart and branch-free so that the compiler vectorises it.
COVERAGE_COUNT_CLONES uint32_t countPainted(const uint32_t* mask, int count) {
    uint32_t painted = 0;
    for (int x = 0; x < count; ++x) {
        painted += (mask[x] & AlphaBits) != 0;
    }
    return painted;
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

    uint32_t visible = 0;
    uint32_t covered = 0;
    if (const Reference* reference = referenceOf(referenceFile)) {
        // Only pixels that the view, the reference and the mask all have.
        const int width = std::min({static_cast<int>(viewSize.width), reference->width, maskWidth});
        const int height = std::min({static_cast<int>(viewSize.height), reference->height, mask->getHeight()});
        for (int y = 0; y < height; ++y) {
            const uint32_t* row = &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(maskWidth)];
            for (std::size_t i = reference->rowRuns[y]; i < reference->rowRuns[y + 1]; ++i) {
                const Run& run = reference->runs[i];
                const int x1 = std::min(run.x1, width);
                if (x1 > run.x0) {
                    visible += static_cast<uint32_t>(x1 - run.x0);
                    covered += countPainted(row + run.x0, x1 - run.x0);
                }
            }
        }
    }
    const float rate = static_cast<float>(covered) / static_cast<float>(visible);
    engine::log("render = %d", static_cast<int>(reinterpret_cast<intptr_t>(mask)));
    engine::log("rate = %f\n", static_cast<double>(rate));
    return rate;
}

bool GraphicsBoardCoverage::isCovered(const std::string& referenceFile, engine::Size viewSize,
                                      engine::RenderTexture* mask) {
    return static_cast<double>(measure(referenceFile, viewSize, mask)) >= PassRate;
}
