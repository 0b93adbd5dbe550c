#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>

namespace engine {

class Image;
class Renderer;
class Texture2D;

// An offscreen GL framebuffer drawing into an RGBA8 texture of a fixed pixel size; the drawing area is
// that size in pixels, y up, so drawing row y is texture row y. The texture is premultiplied like
// everything drawn. create() returns it autoreleased, or null with GL's reason.
class Framebuffer : public RefCounted {
public:
    [[nodiscard]] static Framebuffer* create(int width, int height);
    ~Framebuffer() override;

    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    [[nodiscard]] int getWidth() const { return m_width; }
    [[nodiscard]] int getHeight() const { return m_height; }

    // Makes the renderer draw here until end().
    void begin(Renderer& renderer) const;
    void end(Renderer& renderer) const;

    // width × height × 4 bytes, rows bottom-up as GL keeps them (row 0 is drawing row y = 0): the fast read
    // for scanning. Call outside begin()/end() or after a flush.
    void readPixels(uint8_t* destination) const;
    // The same pixels with row 0 at the top (drawing row y = height − 1), premultiplied.
    [[nodiscard]] Image readImage() const;

private:
    Framebuffer(unsigned int framebuffer, Texture2D* texture, int width, int height);

    unsigned int m_framebuffer;
    RefPtr<Texture2D> m_texture;
    int m_width;
    int m_height;
};

} // namespace engine
