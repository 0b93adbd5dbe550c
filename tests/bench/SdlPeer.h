#pragma once

#include "bench/BenchView.h"

#include "engine/render/Image.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

// SDL's own renderer (GLES 2 backend, batching on) in a window and GL context of its own beside the bench view,
// made once for the whole run: the peer our renderer is held against.
namespace bench {

inline SDL_Renderer* sdlPeer(int width, int height) {
    static SDL_Renderer* renderer = [width, height] {
        benchView(width, height);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_Window* window = SDL_CreateWindow("bench-sdl", 0, 0, width, height, SDL_WINDOW_OPENGL);
        SDL_Renderer* made = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!made) {
            std::fprintf(stderr, "SDL renderer not made: %s\n", SDL_GetError());
            std::exit(1);
        }
        useBenchView();
        return made;
    }();
    return renderer;
}

// What the peer drew last, row 0 at the top.
inline engine::Image sdlPicture(SDL_Renderer* renderer, int width, int height) {
    engine::Image image(width, height, true);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.getData(), width * 4);
    return image;
}

// Pixels whose colour differs between two pictures of the same size.
inline int differingPixels(const engine::Image& a, const engine::Image& b) {
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y) {
        for (int x = 0; x < a.getWidth(); ++x) {
            const engine::Color4B p = a.getPixel(x, y);
            const engine::Color4B q = b.getPixel(x, y);
            differing += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
        }
    }
    return differing;
}

} // namespace bench
