// Sprites: 10,000 moving 16 × 16 sprites from 4 textures, drawn by our renderer as Sprite nodes of a scene,
// against SDL's own renderer (GLES 2 backend, batching on) drawing the same quads in the same order in the
// same process. "grouped" orders the sprites by texture, as sprite sheets make them; in "mixed" the texture
// changes from each sprite to the next. Every frame ends with glFinish, so the figure is the whole frame.
// Before timing, one frame of each side is read back and compared: the pictures must be the same.
#include "bench/BenchView.h"
#include "bench/Comparison.h"
#include "bench/SdlPeer.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <string>
#include <vector>

namespace {

constexpr int Width = 640;
constexpr int Height = 960;
constexpr int SpriteCount = 10000;
constexpr int SpriteSize = 16;
constexpr int TextureCount = 4;

// A 16 × 16 picture of one colour: a disc on a transparent ground, so blending shows at the edges. Alpha is
// only 0 or 255, so straight and premultiplied alpha draw the same bytes.
engine::Image discImage(engine::Color4B colour) {
    engine::Image image(SpriteSize, SpriteSize, false);
    for (int y = 0; y < SpriteSize; ++y) {
        for (int x = 0; x < SpriteSize; ++x) {
            const int dx = 2 * x + 1 - SpriteSize;
            const int dy = 2 * y + 1 - SpriteSize;
            if (dx * dx + dy * dy <= SpriteSize * SpriteSize) {
                image.setPixel(x, y, colour);
            }
        }
    }
    return image;
}

// Where sprite i is on a frame, in whole pixels from the top-left (SDL's convention), and its texture.
struct Placement {
    int x;
    int y;
    int texture;
};

Placement place(int i, int frame, bool grouped) {
    // A fixed scatter that drifts a little every frame, inside the screen.
    const unsigned h = static_cast<unsigned>(i) * 2654435761u;
    const int spanX = Width - SpriteSize - 16;
    const int spanY = Height - SpriteSize - 16;
    const int x = static_cast<int>(h % static_cast<unsigned>(spanX)) + (frame + i) % 16;
    const int y = static_cast<int>((h >> 12) % static_cast<unsigned>(spanY)) + (frame * 3 + i) % 16;
    return {x, y, grouped ? i * TextureCount / SpriteCount : i % TextureCount};
}

// Our view, SDL's renderer and the textures of both, made once for the whole run.
struct SpriteWorld {
    engine::View* view = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::vector<engine::RefPtr<engine::Texture2D>> ourTextures;
    std::vector<SDL_Texture*> sdlTextures;

    SpriteWorld() {
        view = &bench::benchView(Width, Height);
        view->setDesignResolution({Width, Height});
        sdlRenderer = bench::sdlPeer(Width, Height);
        const engine::Color4B colours[TextureCount] = {
            {230, 60, 80, 255}, {60, 200, 90, 255}, {70, 110, 240, 255}, {250, 210, 50, 255}};
        for (const engine::Color4B colour : colours) {
            const engine::Image image = discImage(colour);
            SDL_Texture* texture = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                                     SpriteSize, SpriteSize);
            SDL_UpdateTexture(texture, nullptr, image.getData(), SpriteSize * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            sdlTextures.push_back(texture);
            bench::useBenchView();
            engine::Texture2D* ours = engine::Texture2D::create(image);
            // SDL samples its textures nearest by default; ours do the same here, so that both sides do the
            // same work per pixel (the pictures are equal either way, every quad sits on whole pixels).
            glBindTexture(GL_TEXTURE_2D, ours->getName());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            ourTextures.emplace_back(ours);
        }
        engine::AutoreleasePool::instance().drain();
    }
};

SpriteWorld& world() {
    static SpriteWorld* shared = new SpriteWorld(); // kept to the end: closing the view unloads the GL driver
    return *shared;
}

// Our side: a scene of sprite nodes moved every frame and drawn by our renderer.
class OurSprites {
public:
    explicit OurSprites(bool grouped) : m_grouped(grouped), m_scene(engine::Scene::create()) {
        for (int i = 0; i < SpriteCount; ++i) {
            const Placement p = place(i, 0, grouped);
            engine::Sprite* sprite = engine::Sprite::createWithTexture(world().ourTextures[p.texture].get());
            sprite->setAnchorPoint({0, 0});
            m_scene->addChild(sprite);
            m_sprites.push_back(sprite);
        }
    }

    void drawFrame(int frame) {
        for (int i = 0; i < SpriteCount; ++i) {
            const Placement p = place(i, frame, m_grouped);
            // Our scene is y up.
            m_sprites[i]->setPosition(static_cast<float>(p.x), static_cast<float>(Height - SpriteSize - p.y));
        }
        world().view->drawScene(*m_scene);
        glFinish();
    }

    [[nodiscard]] engine::Image picture() const { return world().view->captureFrame(); }

private:
    bool m_grouped;
    engine::RefPtr<engine::Scene> m_scene;
    std::vector<engine::Sprite*> m_sprites;
};

// SDL's side: the same quads, one SDL_RenderCopy each.
class SdlSprites {
public:
    explicit SdlSprites(bool grouped) : m_grouped(grouped) {}

    void drawFrame(int frame) const {
        SDL_Renderer* renderer = world().sdlRenderer;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < SpriteCount; ++i) {
            const Placement p = place(i, frame, m_grouped);
            const SDL_Rect target{p.x, p.y, SpriteSize, SpriteSize};
            SDL_RenderCopy(renderer, world().sdlTextures[p.texture], nullptr, &target);
        }
        SDL_RenderFlush(renderer);
        glFinish(); // SDL's context is current after the flush
    }

    [[nodiscard]] engine::Image picture() const { return bench::sdlPicture(world().sdlRenderer, Width, Height); }

private:
    bool m_grouped;
};

// Draws frame 0 on both sides and compares, once per order; a benchmark whose pictures differ reports an
// error instead of a time.
bool samePicture(bool grouped, benchmark::State& state) {
    static int differingOf[2] = {-1, -1};
    int& differing = differingOf[grouped ? 1 : 0];
    if (differing < 0) {
        SdlSprites sdl(grouped);
        sdl.drawFrame(0);
        const engine::Image theirs = sdl.picture();
        bench::useBenchView();
        OurSprites ours(grouped);
        ours.drawFrame(0);
        differing = bench::differingPixels(ours.picture(), theirs);
    }
    if (differing != 0) {
        state.SkipWithError(("pictures differ in " + std::to_string(differing) + " pixels").c_str());
    }
    return differing == 0;
}

bench::Side ourSide(bool grouped) {
    return [grouped](benchmark::State& state) {
        if (!samePicture(grouped, state)) {
            return;
        }
        bench::useBenchView();
        OurSprites sprites(grouped);
        int frame = 0;
        for (auto _ : state) {
            sprites.drawFrame(++frame);
        }
        engine::AutoreleasePool::instance().drain();
    };
}

bench::Side sdlSide(bool grouped) {
    return [grouped](benchmark::State& state) {
        world();
        const SdlSprites sprites(grouped);
        int frame = 0;
        for (auto _ : state) {
            sprites.drawFrame(++frame);
        }
    };
}

const bool registered = bench::registerComparison("sprites-grouped", ourSide(true), sdlSide(true)) &&
                        bench::registerComparison("sprites-mixed", ourSide(false), sdlSide(false));

} // namespace
