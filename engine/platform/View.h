#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Node;
class Stage;

// The game's window, or SDL's offscreen surface when SDL_VIDEODRIVER=offscreen, with a GLES 2 context
// (RGBA8, depth 24, stencil 8) and the renderer drawing into it. The design area is stretched onto the whole
// frame; after a resize the frame keeps the aspect ratio it had when opened, with black bars. Frame sizes
// are pixels, design sizes design points. One view per process; main thread only.
class View {
public:
    // Null (logged with SDL's or GL's message) when the window or the context cannot be made.
    [[nodiscard]] static std::unique_ptr<View> open(const std::string& title, int pixelWidth = 640,
                                                    int pixelHeight = 960);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The open view, or null.
    [[nodiscard]] static View* current();

    void setDesignResolution(Size designSize);
    [[nodiscard]] Size getDesignSize() const { return m_designSize; }
    [[nodiscard]] Size getFrameSize() const { return m_frameSize; }
    // The pixels the design area is drawn into (y up from the bottom of the frame).
    [[nodiscard]] Rect getViewport() const { return m_viewport; }
    // The window's own size in window coordinates, the unit of mouse and touch events.
    [[nodiscard]] Size getWindowSize() const;
    // A point in window coordinates (y down from the top-left) as design points (y up).
    [[nodiscard]] Vec2 windowToDesign(Vec2 windowPoint) const;
    // Takes the window's new size into account; call it on SDL's size-changed event.
    void handleResize();

    // Seconds between two pictures of the display the window is on; 1/60 s when it does not say.
    [[nodiscard]] double getDisplayPeriod() const;

    [[nodiscard]] Renderer& getRenderer() { return *m_renderer; }
    // One frame's picture: clear to black, draw the scene, flush.
    void drawScene(Node& scene);
    // Installs drawScene followed by present() as the stage's frame drawer, until the view closes.
    void attachTo(Stage& stage);
    // Shows the frame; on the offscreen surface, waits until it is drawn (see View.cpp).
    void present();
    // The frame drawn last, row 0 at the top; on the offscreen surface it stays readable after present().
    [[nodiscard]] Image captureFrame() const;

private:
    View(SDL_Window* window, void* context, bool offscreen, int pixelWidth, int pixelHeight);
    [[nodiscard]] RenderTarget screenTarget() const;
    // The screen is the bottom of the renderer's target stack; this replaces it.
    void updateScreenTarget();

    SDL_Window* m_window;
    void* m_context;
    Stage* m_attachedStage = nullptr;
    bool m_offscreen; // SDL's offscreen surface: a swap neither shows nor waits for the frame
    std::unique_ptr<Renderer> m_renderer;
    Size m_launchSize;
    Size m_frameSize;
    Size m_designSize;
    Rect m_viewport;
};

} // namespace engine
