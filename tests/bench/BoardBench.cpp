// Painting boards: the coverage test against the bare read-back of the mask it scans, and a stroke against
// drawing the same stamps, made beforehand, through the renderer.
#include "bench/BenchView.h"
#include "bench/Comparison.h"

#include "Custom/GraphicsBoard.h"
#include "Custom/GraphicsBoardCoverage.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int BoardSize = 512;
constexpr const char* NativeFile = "bench/board_native.png";
constexpr const char* BrushFile = "bench/board_brush.png";
constexpr const char* ReferenceFile = "board_reference.png";

// An image whose alpha is an ellipse filling it: a face part's outline.
engine::Image ellipse(int width, int height, engine::Color4B colour) {
    engine::Image image(width, height, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel centres are mapped to the range -1 to 1 on both axes, which keeps the shape
            // symmetrical: at width 24, x = 0 gives -0.958 and x = 23 gives 0.958.
            const float dx = (x + 0.5f) / width * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / height * 2.0f - 1.0f;
            if (dx * dx + dy * dy <= 1.0f) {
                image.setPixel(x, y, colour);
            }
        }
    }
    return image;
}

// The offscreen view, the pictures and a reference file, made once for the whole run.
struct BoardWorld {
    engine::RefPtr<GraphicsBoard> board;

    // The view comes first because textures need its GL context. The native and brush pictures go
    // straight into the texture cache under the names Create is then given, while the reference is
    // a real file, found by its bare name because its folder is a search path.
    BoardWorld() {
        bench::benchView(640, 960);
        const std::string folder = std::filesystem::temp_directory_path().string() + "/makeover-board-bench";
        std::filesystem::create_directories(folder);
        static_cast<void>(ellipse(BoardSize, BoardSize, {255, 255, 255, 255}).savePng(folder + "/" + ReferenceFile));
        const char* assets = std::getenv("MAKEOVER_ASSETS");
        engine::FileSystem::instance().setSearchPaths({assets ? assets : "assets", folder});
        engine::TextureCache::instance().add(NativeFile, ellipse(BoardSize, BoardSize, {220, 60, 80, 255}));
        engine::TextureCache::instance().add(BrushFile, ellipse(24, 24, {255, 255, 255, 255}));
        board = GraphicsBoard::Create(NativeFile, BrushFile, GBM_COLOR, {255, 255, 255, 255});
        // Puts a diagonal stroke on the mask, so it already holds paint whichever benchmark runs
        // first.
        board->BrushMove({100, 100}, {400, 400});
        // Lets go of what the set-up left in the pool; the board stays because the RefPtr holds
        // it.
        engine::AutoreleasePool::instance().drain();
    }
};

// Built at the first call, which each benchmark makes before its loop, so the set-up is never
// timed. All of them share the one board.
BoardWorld& world() {
    static BoardWorld* shared = new BoardWorld(); // kept to the end: closing the view unloads the GL driver
    return *shared;
}

// The coverage test logs two lines each time; they go to /dev/null while it is timed.
class QuietStderr {
public:
    // Redirects descriptor 2 itself, so it catches output however it is written. The duplicate
    // remembers the old target, and the /dev/null descriptor can be closed at once because 2 now
    // refers to the same open file.
    QuietStderr() : m_saved(dup(2)) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(null);
    }
    ~QuietStderr() {
        dup2(m_saved, 2);
        close(m_saved);
    }

private:
    int m_saved;
};

void coverageTest(benchmark::State& state) {
    engine::RenderTexture* mask = world().board->render_texture();
    // Comes after world(), so messages from building the board still show; stderr returns when the
    // function ends.
    const QuietStderr quiet;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GraphicsBoardCoverage::isCovered(ReferenceFile, {BoardSize, BoardSize}, mask));
    }
}

void bareReadBack(benchmark::State& state) {
    engine::RenderTexture* mask = world().board->render_texture();
    // Four bytes a pixel, 512 x 512 x 4 = 1,048,576 bytes, allocated once so that the loop times
    // the read-back alone.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(BoardSize) * BoardSize * 4);
    for (auto _ : state) {
        mask->readPixels(pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}

void stroke(benchmark::State& state) {
    GraphicsBoard* board = world().board.get();
    for (auto _ : state) {
        board->BrushMove({56, 256}, {256, 256});
        // GL only queues commands, so without this wait the time would leave out the drawing
        // itself.
        glFinish();
    }
}

// Draws the same 200-point path as the stroke benchmark with sprites that copy the board brush's
// texture, colour, opacity and blend function. Making them before the loop leaves only the drawing
// to be timed.
void preparedStamps(benchmark::State& state) {
    GraphicsBoard* board = world().board.get();
    engine::RenderTexture* mask = board->render_texture();
    const engine::Sprite* brush = board->graphics_sprite();
    // These references keep the sprites alive through all the iterations.
    std::vector<engine::RefPtr<engine::Sprite>> stamps;
    for (int i = 0; i < 200; ++i) {
        engine::Sprite* stamp = engine::Sprite::createWithTexture(brush->getTexture());
        stamp->setColor(brush->getColor());
        stamp->setOpacity(brush->getOpacity());
        stamp->setBlendFunc(brush->getBlendFunc());
        stamp->setFlippedY(true);
        // x runs 56, 57 and so on to 255. y is counted from the opposite edge, 512 - 256 = 256,
        // which is the middle row either way; another stroke height would need the subtraction.
        stamp->setPosition(56.0f + static_cast<float>(i), static_cast<float>(BoardSize) - 256.0f);
        stamps.emplace_back(stamp);
    }
    for (auto _ : state) {
        mask->begin();
        for (const auto& stamp : stamps) {
            mask->draw(*stamp);
        }
        mask->end();
        glFinish();
    }
}

// Registration happens while statics are initialised, before main runs the benchmarks. The && goes
// on to the second pair because registerComparison returns true.
const bool registered = bench::registerComparison("board-coverage", coverageTest, bareReadBack) &&
                        bench::registerComparison("board-stroke", stroke, preparedStamps);

} // namespace
