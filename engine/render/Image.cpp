/*
 * Holds RGBA pixels in memory and converts them to and from PNG with libpng's simplified API.
 * load() finds the file, reads its bytes and passes them to decodePng(); savePng() writes out what
 * encodePng() returns. Decoding and encoding failures are logged and come back as an empty image
 * or byte list, which callers have to check for. Pixel access, flipping and premultiplying all
 * rely on the buffer being one block of width × height × 4 bytes without gaps between rows.
 */
#include "engine/render/Image.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// The full path of a picture file in the search folders, or empty (logged) when it is in none.
std::string findPictureFile(const std::string& path) {
    std::string fullPath = FileSystem::instance().resolve(path);
    if (fullPath.empty()) {
        log("IMAGE: picture missing (%s): not in any search folder", path.c_str());
    }
    return fullPath;
}

} // namespace

Image::Image(int width, int height, bool premultiplied)
    : Image(width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4, 0), premultiplied) {}

Image::Image(int width, int height, std::vector<uint8_t> pixels, bool premultiplied)
    : m_width(width), m_height(height), m_premultiplied(premultiplied), m_pixels(std::move(pixels)) {
    assert(width >= 0 && height >= 0 && "image size must not be negative");
    // Checks the member, because the parameter has already been moved from.
    assert(m_pixels.size() == static_cast<std::size_t>(width) * height * 4 && "image needs 4 bytes per pixel");
}

Image Image::load(const std::string& path) {
    const std::string fullPath = findPictureFile(path);
    if (fullPath.empty()) {
        return {};
    }
    // A read that yields no bytes is turned down by decodePng(), which logs it under the path the
    // caller gave.
    const std::vector<uint8_t> bytes = FileSystem::instance().readBytes(fullPath);
    return decodePng(bytes.data(), bytes.size(), path);
}

Size Image::readSize(const std::string& path) {
    const std::string fullPath = findPictureFile(path);
    if (fullPath.empty()) {
        return {};
    }
    // The 8-byte signature, then the first chunk, which must be IHDR: its length, its type, and the width
    // and height as big-endian 32-bit numbers.
    std::array<png_byte, 24> head{};
    std::ifstream in(fullPath, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // The count comes first: a file shorter than 24 bytes leaves zeros in the rest of the array.
    if (in.gcount() != static_cast<std::streamsize>(head.size()) || png_sig_cmp(head.data(), 0, 8) != 0 ||
        std::memcmp(&head[12], "IHDR", 4) != 0) {
        log("IMAGE: cannot decode (%s): no PNG header", path.c_str());
        return {};
    }
    // Signature, length and type take 8 + 4 + 4 bytes, so the width starts at 16 and the height at
    // 20. The bytes 0, 0, 1, 0 read as 256.
    return {static_cast<float>(png_get_uint_32(&head[16])), static_cast<float>(png_get_uint_32(&head[20]))};
}

Image Image::decodePng(const uint8_t* data, std::size_t size, const std::string& name) {
    png_image png;
    // libpng expects the structure zeroed, with only the version set, before reading begins.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    // On failure libpng has already released its own state, so there is nothing to free here.
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        log("IMAGE: cannot decode (%s): %s", name.c_str(), png.message);
        return {};
    }
    // A header may claim any size; beyond this no texture could hold it, and the buffer would not fit in
    // memory (PNG_IMAGE_SIZE also wraps around in 32 bits).
    constexpr png_uint_32 MaxSide = 8192;
    // At the limit the buffer takes 8192 × 8192 × 4 bytes, or 256 MiB, which still fits in 32
    // bits.
    if (png.width > MaxSide || png.height > MaxSide) {
        log("IMAGE: cannot decode (%s): %ux%u pixels, more than %u a side", name.c_str(), png.width, png.height,
            MaxSide);
        // The read has begun but will not be finished, so libpng's state must be released by hand.
        png_image_free(&png);
        return {};
    }
    // Set after the header is read, this makes libpng convert whatever the file stores, such as
    // grey or palette pixels, to four bytes each.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        log("IMAGE: cannot decode (%s): %s", name.c_str(), png.message);
        png_image_free(&png);
        return {};
    }
    return Image(static_cast<int>(png.width), static_cast<int>(png.height), std::move(pixels), false);
}

std::vector<uint8_t> Image::encodePng() const {
    if (isEmpty()) {
        log("IMAGE: cannot encode (empty image): nothing to write");
        return {};
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(m_width);
    png.height = static_cast<png_uint_32>(m_height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Runs the encoder once without storing anything, just to learn the size; the second call
    // below fills the buffer.
    if (!png_image_write_get_memory_size(png, size, 0, m_pixels.data(), 0, nullptr)) {
        log("IMAGE: cannot encode (%dx%d): %s", m_width, m_height, png.message);
        return {};
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, m_pixels.data(), 0, nullptr)) {
        log("IMAGE: cannot encode (%dx%d): %s", m_width, m_height, png.message);
        return {};
    }
    // The write sets size to the bytes really used, so any spare room is cut off.
    bytes.resize(size);
    return bytes;
}

bool Image::savePng(const std::string& fullPath) const {
    std::vector<uint8_t> bytes = encodePng();
    // An empty result means encoding failed and was logged, so no file is touched.
    return !bytes.empty() && FileSystem::instance().writeBytes(fullPath, bytes.data(), bytes.size());
}

Color4B Image::getPixel(int x, int y) const {
    assert(x >= 0 && x < m_width && y >= 0 && y < m_height && "pixel outside the image");
    // In an image 10 wide, pixel (3, 2) starts at byte (2 × 10 + 3) × 4 = 92. The cast comes
    // before the product so that it is not computed in int.
    const uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B color) {
    assert(x >= 0 && x < m_width && y >= 0 && y < m_height && "pixel outside the image");
    uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Image::flipVertical() {
    const std::size_t stride = static_cast<std::size_t>(m_width) * 4;
    // Five rows swap 0 with 4 and 1 with 3, and the middle one stays. With no rows, bottom starts
    // at -1 and the loop does not run.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(m_pixels.begin() + top * stride, m_pixels.begin() + (top + 1) * stride,
                         m_pixels.begin() + bottom * stride);
    }
}

void Image::premultiply() {
    // Multiplying twice would darken translucent pixels again, so the flag makes repeated calls
    // harmless.
    if (m_premultiplied) {
        return;
    }
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        // Alpha itself is left unchanged. A colour of 200 at alpha 127 gives (25400 + 127) / 255 =
        // 100, where plain division would give 99.
        const unsigned a = m_pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Rounded, so that a = 255 keeps every colour and a = 0 clears it.
            m_pixels[i + c] = static_cast<uint8_t>((m_pixels[i + c] * a + 127) / 255);
        }
    }
    m_premultiplied = true;
}

} // namespace engine
