#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA8 pixels in memory, row 0 at the top, 4 bytes per pixel in the order r, g, b, a. A decoded PNG has
// straight alpha; an image read back from the screen or a render texture is premultiplied, and
// isPremultiplied() says which, so that Texture2D premultiplies only what needs it. An empty image
// (width 0) is the failed result of every loader.
class Image {
public:
    Image() = default;
    // Fully transparent pixels.
    Image(int width, int height, bool premultiplied);
    Image(int width, int height, std::vector<uint8_t> pixels, bool premultiplied);

    // Decodes a PNG file found through the FileSystem; empty (and logged) when missing or broken.
    [[nodiscard]] static Image load(const std::string& path);
    // The width and height a PNG file declares, read from its header without decoding its pixels; (0, 0)
    // (and logged) when missing or not a PNG.
    [[nodiscard]] static Size readSize(const std::string& path);
    // `name` only labels the log line.
    [[nodiscard]] static Image decodePng(const uint8_t* data, std::size_t size, const std::string& name);
    // The pixels as written, without un-premultiplying: saving then decoding gives the same bytes.
    [[nodiscard]] std::vector<uint8_t> encodePng() const;
    // Writes a PNG at a full path; false (logged) on failure.
    [[nodiscard]] bool savePng(const std::string& fullPath) const;

    [[nodiscard]] bool isEmpty() const { return m_width == 0 || m_height == 0; }
    [[nodiscard]] int getWidth() const { return m_width; }
    [[nodiscard]] int getHeight() const { return m_height; }
    [[nodiscard]] bool isPremultiplied() const { return m_premultiplied; }
    [[nodiscard]] const uint8_t* getData() const { return m_pixels.data(); }
    [[nodiscard]] uint8_t* getData() { return m_pixels.data(); }
    [[nodiscard]] Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);

    // Turns the image upside down in place (GL rows run bottom-up, image rows top-down).
    void flipVertical();
    // Multiplies r, g and b by alpha; does nothing when already premultiplied.
    void premultiply();

private:
    int m_width = 0;
    int m_height = 0;
    bool m_premultiplied = false;
    std::vector<uint8_t> m_pixels;
};

} // namespace engine
