#pragma once

// Shared by the render and particle tests: one offscreen view per test process, and helpers that read
// pixels back and catch log lines.

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/platform/View.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "support/LogCapture.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine::test {

// Opened on first use with the 640 × 960 design area and kept to the end of the process: closing it would
// unload the GL driver, whose leftovers LeakSanitizer could then no longer name and suppress.
inline View* sharedView() {
    static View* view = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return View::open("tests", 640, 960).release();
    }();
    return view;
}

using support::LogCapture;

inline constexpr Color4B Clear{0, 0, 0, 0};
inline constexpr Color4B Red{255, 0, 0, 255};
inline constexpr Color4B Green{0, 255, 0, 255};
inline constexpr Color4B Blue{0, 0, 255, 255};
inline constexpr Color4B Yellow{255, 255, 0, 255};

class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(sharedView(), nullptr) << "no offscreen GL view";
        view().setDesignResolution({640, 960});
        renderer().resetDrawCallCount();
        renderer().clear({0, 0, 0, 0});
    }
    void TearDown() override { AutoreleasePool::instance().drain(); }

    static View& view() { return *sharedView(); }
    static Renderer& renderer() { return view().getRenderer(); }

    // Flushes and reads the screen back, row 0 at the top.
    static Image captureScreen() {
        renderer().flush();
        return view().captureFrame();
    }
    // Draws a node tree placed by its own transform and reads the screen back.
    static Image drawn(Node& root) {
        root.visit(renderer(), AffineTransform::identity());
        return captureScreen();
    }
    // The same with the node's lower-left corner put at `origin`.
    static Image drawnAt(Node& node, Vec2 origin) {
        node.setAnchorPoint({0, 0});
        node.setPosition(origin);
        return drawn(node);
    }
    // A pixel of a captured frame or read-back image addressed from the bottom-left, y up like the scene.
    static Color4B pixelUp(const Image& image, int x, int y) { return image.getPixel(x, image.getHeight() - 1 - y); }

    // An image whose every pixel has the given colour (straight alpha, as a decoded picture).
    static Image solidImage(int width, int height, Color4B color) {
        Image image(width, height, false);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.setPixel(x, y, color);
            }
        }
        return image;
    }
};

} // namespace engine::test
