#include "engine/platform/View.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Gl.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

View* g_current = nullptr;

void setContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    // Left unset, SDL asks X11 for "ES 2.1", which GLX refuses.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Mesa unloads its GL driver when the display closes at the end of a run. The driver's one-off allocations
// are held by its own globals, so once those are unmapped LeakSanitizer reports them at exit from a module
// that no longer exists and no suppression can name. Keeping the loaded driver for the life of the process
// keeps them reachable; the process is ending anyway.
void keepGlDriverLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so")) {
                static_cast<std::vector<std::string>*>(found)->push_back(info->dlpi_name);
            }
            return 0;
        },
        &drivers);
    // Opened outside the iteration, which holds the loader's lock.
    for (const std::string& driver : drivers) {
        dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

} // namespace

std::unique_ptr<View> View::open(const std::string& title, int pixelWidth, int pixelHeight) {
    assert(!g_current && "one view per process");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("VIEW: video start failed (%s): %s", title.c_str(), SDL_GetError());
        return nullptr;
    }
    setContextAttributes();
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixelWidth,
                                          pixelHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window) {
        log("VIEW: window not created (%s, %dx%d): %s", title.c_str(), pixelWidth, pixelHeight, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log("VIEW: GLES 2 context not created (%s): %s", title.c_str(), SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    keepGlDriverLoaded();
    // Headless frames run as fast as they can; a window waits for the display.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return std::unique_ptr<View>(new View(window, context, offscreen, width, height));
}

View::View(SDL_Window* window, void* context, bool offscreen, int pixelWidth, int pixelHeight)
    : m_window(window), m_context(context), m_offscreen(offscreen),
      m_launchSize(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)), m_frameSize(m_launchSize),
      m_designSize(m_launchSize), m_viewport(Vec2{}, m_launchSize) {
    g_current = this;
    m_renderer = std::make_unique<Renderer>();
    m_renderer->pushTarget(screenTarget());
}

View::~View() {
    // A stage that outlives the view must not draw through it.
    if (m_attachedStage != nullptr) {
        m_attachedStage->setFrameDrawer({});
    }
    // Textures and programs must go while their context still exists.
    AutoreleasePool::instance().drain();
    AnimationCache::instance().clear();
    TextureCache::instance().clear();
    GlyphAtlas::clearAll();
    ShaderCache::instance().clear();
    m_renderer.reset();
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_current = nullptr;
}

View* View::current() {
    return g_current;
}

void View::setDesignResolution(Size designSize) {
    m_designSize = designSize;
    updateScreenTarget();
}

Size View::getWindowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 View::windowToDesign(Vec2 windowPoint) const {
    const Size window = getWindowSize();
    // Window coordinates and pixels differ on high-density screens.
    const float px = windowPoint.x * m_frameSize.width / window.width;
    const float pyFromTop = windowPoint.y * m_frameSize.height / window.height;
    const float viewportTop = m_frameSize.height - m_viewport.maxY();
    return {(px - m_viewport.minX()) / m_viewport.size.width * m_designSize.width,
            (1.0f - (pyFromTop - viewportTop) / m_viewport.size.height) * m_designSize.height};
}

double View::getDisplayPeriod() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return 1.0 / 60.0;
    }
    return 1.0 / mode.refresh_rate;
}

void View::handleResize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    m_frameSize = {static_cast<float>(width), static_cast<float>(height)};
    const float scale = std::min(m_frameSize.width / m_launchSize.width, m_frameSize.height / m_launchSize.height);
    const Size fitted = m_launchSize * scale;
    // Whole pixels, so the bars do not blur the picture's edges.
    const float x = std::floor((m_frameSize.width - fitted.width) * 0.5f);
    const float y = std::floor((m_frameSize.height - fitted.height) * 0.5f);
    m_viewport = Rect(x, y, std::round(fitted.width), std::round(fitted.height));
    updateScreenTarget();
}

RenderTarget View::screenTarget() const {
    RenderTarget screen;
    screen.viewportX = static_cast<int>(m_viewport.minX());
    screen.viewportY = static_cast<int>(m_viewport.minY());
    screen.viewportWidth = static_cast<int>(m_viewport.size.width);
    screen.viewportHeight = static_cast<int>(m_viewport.size.height);
    screen.area = m_designSize;
    return screen;
}

void View::updateScreenTarget() {
    m_renderer->popTarget();
    m_renderer->pushTarget(screenTarget());
}

void View::drawScene(Node& scene) {
    m_renderer->clear(Color4F{0.0f, 0.0f, 0.0f, 1.0f});
    scene.visit(*m_renderer, AffineTransform::identity());
    m_renderer->flush();
}

void View::attachTo(Stage& stage) {
    m_attachedStage = &stage;
    stage.setFrameDrawer([this](Scene& scene) {
        drawScene(scene);
        present();
    });
}

void View::present() {
    SDL_GL_SwapWindow(m_window);
    if (m_offscreen) {
        // An offscreen swap returns at once. Without this wait the software rasteriser queues frame after
        // frame, up to dozens, each holding its own memory, and keeps that memory to the end of the run.
        glFinish();
    }
}

Image View::captureFrame() const {
    const int width = static_cast<int>(m_frameSize.width);
    const int height = static_cast<int>(m_frameSize.height);
    Image image(width, height, true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.getData());
    checkGl("VIEW", "frame read-back", "screen");
    image.flipVertical();
    return image;
}

} // namespace engine
