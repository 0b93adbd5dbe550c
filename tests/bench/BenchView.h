#pragma once

#include "engine/platform/View.h"

#include <cstdlib>

namespace bench {

// The one offscreen view of the benchmark program, opened by whichever benchmark runs first and kept to the
// end (closing it would unload the GL driver between benchmarks).
inline engine::View& benchView(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::View* view = engine::View::current();
    if (!view) {
        view = engine::View::open("bench", width, height).release();
    }
    return *view;
}

} // namespace bench
