#pragma once

#include "engine/platform/View.h"

#include <SDL.h>

#include <cstdlib>

namespace bench {

namespace detail {
struct OurContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};
inline OurContext& ourContext() {
    static OurContext shared;
    return shared;
}
} // namespace detail

// The one offscreen view of the benchmark program, opened by whichever benchmark runs first and kept to the
// end (closing it would unload the GL driver between benchmarks).
inline engine::View& benchView(int width = 640, int height = 960) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::View* view = engine::View::current();
    if (!view) {
        view = engine::View::open("bench", width, height).release();
        detail::ourContext() = {SDL_GL_GetCurrentWindow(), SDL_GL_GetCurrentContext()};
    }
    return *view;
}

// Makes the view's GL context current again after a peer (SDL's own renderer) drew with its own.
inline void useBenchView() {
    benchView();
    SDL_GL_MakeCurrent(detail::ourContext().window, detail::ourContext().context);
}

} // namespace bench
