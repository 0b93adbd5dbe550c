// Shapes: 10,000 moving 16 × 16 rectangles of plain colour, four colours, drawn by our renderer as ColorLayer
// nodes of a scene, against SDL's own renderer filling the same rectangles with SDL_RenderFillRects, one call
// per colour, in the same process. Every frame ends with glFinish, so the figure is the whole frame. Before
// timing, one frame of each side is read back and compared: the pictures must be the same.
#include "bench/BenchView.h"
#include "bench/Comparison.h"
#include "bench/SdlPeer.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr int Width = 640;
constexpr int Height = 960;
constexpr int RectCount = 10000;
constexpr int RectSize = 16;
constexpr int ColourCount = 4;
constexpr std::array<engine::Color4B, ColourCount> Colours = {
    {{230, 60, 80, 255}, {60, 200, 90, 255}, {70, 110, 240, 255}, {250, 210, 50, 255}}};

// Where rectangle i is on a frame, in whole pixels from the top-left (SDL's convention); rectangles come in
// four runs of one colour, as a frame of plain panels and bars of a few colours does.
SDL_Rect place(int i, int frame) {
    const unsigned h = static_cast<unsigned>(i) * 2654435761u;
    const int x = static_cast<int>(h % static_cast<unsigned>(Width - RectSize - 16)) + (frame + i) % 16;
    const int y = static_cast<int>((h >> 12) % static_cast<unsigned>(Height - RectSize - 16)) + (frame * 3 + i) % 16;
    return {x, y, RectSize, RectSize};
}

int colourOf(int i) {
    return i * ColourCount / RectCount;
}

// Our side: a scene of colour layers moved every frame and drawn by our renderer.
class OurShapes {
public:
    OurShapes() : m_scene(engine::Scene::create()) {
        for (int i = 0; i < RectCount; ++i) {
            engine::ColorLayer* layer = engine::ColorLayer::create(Colours[colourOf(i)], RectSize, RectSize);
            m_scene->addChild(layer);
            m_layers.push_back(layer);
        }
    }

    void drawFrame(int frame) {
        for (int i = 0; i < RectCount; ++i) {
            const SDL_Rect r = place(i, frame);
            m_layers[i]->setPosition(static_cast<float>(r.x), static_cast<float>(Height - RectSize - r.y)); // y up
        }
        engine::View& view = bench::benchView();
        view.drawScene(*m_scene);
        glFinish();
    }

private:
    engine::RefPtr<engine::Scene> m_scene;
    std::vector<engine::ColorLayer*> m_layers;
};

// SDL's side: the same rectangles, one SDL_RenderFillRects per colour.
class SdlShapes {
public:
    SdlShapes() : m_renderer(bench::sdlPeer(Width, Height)) {}

    void drawFrame(int frame) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        for (int colour = 0; colour < ColourCount; ++colour) {
            m_rects.clear();
            for (int i = colour * RectCount / ColourCount; i < (colour + 1) * RectCount / ColourCount; ++i) {
                m_rects.push_back(place(i, frame));
            }
            const engine::Color4B c = Colours[colour];
            SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRects(m_renderer, m_rects.data(), static_cast<int>(m_rects.size()));
        }
        SDL_RenderFlush(m_renderer);
        glFinish(); // SDL's context is current after the flush
    }

    [[nodiscard]] engine::Image picture() const { return bench::sdlPicture(m_renderer, Width, Height); }

private:
    SDL_Renderer* m_renderer;
    std::vector<SDL_Rect> m_rects;
};

// Draws frame 0 on both sides and compares once; a benchmark whose pictures differ reports an error.
bool samePicture(benchmark::State& state) {
    static int differing = -1;
    if (differing < 0) {
        SdlShapes sdl;
        sdl.drawFrame(0);
        const engine::Image theirs = sdl.picture();
        bench::useBenchView();
        bench::benchView().setDesignResolution({Width, Height});
        OurShapes ours;
        ours.drawFrame(0);
        differing = bench::differingPixels(bench::benchView().captureFrame(), theirs);
        engine::AutoreleasePool::instance().drain();
    }
    if (differing != 0) {
        state.SkipWithError(("pictures differ in " + std::to_string(differing) + " pixels").c_str());
    }
    return differing == 0;
}

void ourSide(benchmark::State& state) {
    if (!samePicture(state)) {
        return;
    }
    bench::useBenchView();
    bench::benchView().setDesignResolution({Width, Height});
    OurShapes shapes;
    int frame = 0;
    for (auto _ : state) {
        shapes.drawFrame(++frame);
    }
    engine::AutoreleasePool::instance().drain();
}

void sdlSide(benchmark::State& state) {
    SdlShapes shapes;
    int frame = 0;
    for (auto _ : state) {
        shapes.drawFrame(++frame);
    }
}

const bool registered = bench::registerComparison("shapes", ourSide, sdlSide);

} // namespace
