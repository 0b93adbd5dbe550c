#pragma once

#include "engine/core/Color.h"
#include "engine/core/RefCounted.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <string>

namespace engine {

class Framebuffer;
class Node;
class Renderer;
class Sprite;
class Texture2D;

// An offscreen RGBA8 picture to draw into: between begin() and end() every draw goes here, in the
// texture's pixels with y up. Its sprite shows the texture upright (flipped, since GL keeps rows
// bottom-up). Retains its framebuffer and sprite. create() returns it autoreleased, or null (logged).
class RenderTexture : public RefCounted {
public:
    [[nodiscard]] static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    void begin();
    // Begins and clears to `color` (written as given: (0, 0, 0, 0) is empty).
    void beginWithClear(Color4F color);
    void end();
    // Clears outside a pass (begins, clears, ends).
    void clear(Color4F color);
    // Draws a node and its children inside the open pass, placed by its own transform as if the render
    // texture were its parent.
    void draw(Node& node);

    [[nodiscard]] Renderer& getRenderer() const { return *m_renderer; }
    [[nodiscard]] Sprite* getSprite() const { return m_sprite.get(); }
    [[nodiscard]] Texture2D* getTexture() const;
    [[nodiscard]] int getWidth() const;
    [[nodiscard]] int getHeight() const;

    // Row 0 is the top (drawing row height − 1); premultiplied. Flushes first.
    [[nodiscard]] Image newImage();
    // Rows bottom-up straight into `destination` (width × height × 4 bytes), for fast scanning.
    void readPixels(uint8_t* destination);
    // The flipped image as a PNG at a full path; false (logged) on failure.
    [[nodiscard]] bool saveToFile(const std::string& fullPath);

private:
    RenderTexture(Framebuffer* framebuffer, Renderer& renderer);

    RefPtr<Framebuffer> m_framebuffer;
    RefPtr<Sprite> m_sprite;
    Renderer* m_renderer;
    int m_openPasses = 0;
};

} // namespace engine
