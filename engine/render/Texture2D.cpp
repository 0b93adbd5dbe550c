/*
 * Uploads RGBA pixels as GL textures and records which part of the picture has visible pixels. The
 * create and createTrimmed that take an Image prepare premultiplied data and pass it to the create
 * that takes raw pixels, which makes the GL texture and the object owning it, then fill in the
 * picture's geometry. createTrimmed uploads only the visible part when that saves enough.
 * Creating, filtering and destroying all need a current GL context.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Finds the smallest rectangle around pixels whose alpha is not zero, in pixels from the top-left.
Rect opaqueBounds(const Image& image) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    const uint8_t* pixels = image.getData();
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // right is still -1 when no pixel is visible. The whole image is returned then, so callers
    // never get an empty rectangle.
    if (right < 0) {
        return Rect(Vec2{}, Size{static_cast<float>(width), static_cast<float>(height)});
    }
    // One more pixel is kept on each side, within the image, because linear filtering blends edge
    // pixels with their neighbours. Visible columns 3 to 6 of an image 8 wide become 2 to 7, a
    // width of 6.
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(width - 1, right + 1);
    bottom = std::min(height - 1, bottom + 1);
    return Rect(Vec2{static_cast<float>(left), static_cast<float>(top)},
                Size{static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1)});
}

} // namespace

Texture2D* Texture2D::create(const Image& image) {
    if (image.isEmpty()) {
        log("TEXTURE: cannot create (empty image): no pixels");
        return nullptr;
    }
    Texture2D* texture = nullptr;
    if (image.isPremultiplied()) {
        texture = create(image.getData(), image.getWidth(), image.getHeight(), true);
    } else {
        // The image belongs to the caller, so the colours are multiplied in a copy.
        Image premultiplied = image;
        premultiplied.premultiply();
        texture = create(premultiplied.getData(), premultiplied.getWidth(), premultiplied.getHeight(), true);
    }
    if (texture) {
        texture->m_opaqueRect = opaqueBounds(image);
    }
    return texture;
}

Texture2D* Texture2D::createTrimmed(const Image& image) {
    if (image.isEmpty()) {
        return create(image);
    }
    const Rect opaque = opaqueBounds(image);
    const int left = static_cast<int>(opaque.origin.x);
    const int top = static_cast<int>(opaque.origin.y);
    const int width = static_cast<int>(opaque.size.width);
    const int height = static_cast<int>(opaque.size.height);
    // Trims only if the visible part is at most three quarters of the area. Of a 100 by 100
    // picture, a 90 by 90 part (8100 of 10000) is stored whole, while an 80 by 80 part (6400) is
    // cut out.
    if (4L * width * height > 3L * image.getWidth() * image.getHeight()) {
        return create(image);
    }
    Image part(width, height, image.isPremultiplied());
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Steps over top + y full rows of the source and then left pixels, at 4 bytes each. The
        // part's own rows are shorter and start at y * rowBytes.
        const uint8_t* row = image.getData() + (static_cast<std::size_t>(top + y) * image.getWidth() + left) * 4;
        std::copy(row, row + rowBytes, part.getData() + static_cast<std::size_t>(y) * rowBytes);
    }
    part.premultiply();
    Texture2D* texture = create(part.getData(), width, height, true);
    if (texture) {
        // The raw create only knew the part's size. These fields go back to the coordinates of the
        // full picture, so users can place the stored pixels within it.
        texture->m_opaqueRect = opaque;
        texture->m_pictureSize = Size{static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight())};
        texture->m_storedOrigin = opaque.origin;
    }
    return texture;
}

Texture2D* Texture2D::create(const uint8_t* pixels, int width, int height, bool premultiplied) {
    const std::string id = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0) {
        log("TEXTURE: cannot create (%s): size must be positive", id.c_str());
        return nullptr;
    }
    // Reads away a pending error, so that it is not blamed on the upload checked below.
    glGetError();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // No mipmaps are uploaded, and GL's default minifying filter needs them, so it must be
    // replaced or the texture is incomplete. OpenGL ES 2.0 also requires clamping for sizes that
    // are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (!checkGl("TEXTURE", "upload", id.c_str())) {
        // No Texture2D owns the name yet, so it has to be deleted here.
        glDeleteTextures(1, &name);
        return nullptr;
    }
    Texture2D* texture = createAutoreleased<Texture2D>(name, width, height, premultiplied);
    // pixels may be null, which allocates storage without content, and then there is no alpha to
    // examine. Otherwise the scan reads bytes 3, 7, 11 and so on, and stops at the first alpha
    // below 255.
    if (pixels) {
        const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        texture->m_opaque = true;
        for (std::size_t alpha = 3; alpha < bytes && texture->m_opaque; alpha += 4) {
            texture->m_opaque = pixels[alpha] == 255;
        }
    }
    return texture;
}

Texture2D::Texture2D(unsigned int name, int width, int height, bool premultiplied)
    : m_name(name), m_width(width), m_height(height), m_premultiplied(premultiplied),
      m_opaqueRect(Vec2{}, Size{static_cast<float>(width), static_cast<float>(height)}),
      m_pictureSize(m_opaqueRect.size) {}

// Acts on the texture bound to the active unit, so the caller must bind this one first. The
// remembered state saves GL calls when nothing changes, and it is only right as long as other code
// does not set these filters.
void Texture2D::setNearestFiltering(bool nearest) const {
    if (m_nearest == nearest) {
        return;
    }
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    m_nearest = nearest;
}

Texture2D::~Texture2D() {
    GLuint name = m_name;
    glDeleteTextures(1, &name);
}

} // namespace engine
