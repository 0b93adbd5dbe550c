#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"

#include <cstdint>
#include <string>

namespace engine {

class Image;

// An RGBA8 GL texture with linear filtering and clamped edges; row 0 of the uploaded pixels is v = 0.
// Its content size is its pixel size (one design point per pixel). It holds a picture, or with
// createTrimmed() only the part of one that can show: the picture's size and the stored rectangle inside it
// say where its pixels belong. create() returns it autoreleased.
class Texture2D : public RefCounted {
public:
    // Uploads an image; one with straight alpha (a decoded picture file) is premultiplied on the way, one
    // already premultiplied (a read-back) is used as it is. Null (logged) on an empty image or a GL failure.
    [[nodiscard]] static Texture2D* create(const Image& image);
    // Like create(const Image&), but a picture whose visible part (getOpaqueRect()) is at most three
    // quarters of it keeps only that part: a big, mostly transparent layer then costs its visible pixels.
    [[nodiscard]] static Texture2D* createTrimmed(const Image& image);
    // Uploads `width` × `height` RGBA8 pixels as given (null: storage left undefined, for render targets);
    // `premultiplied` only records what they are.
    [[nodiscard]] static Texture2D* create(const uint8_t* pixels, int width, int height, bool premultiplied);

    // Wraps a texture that something else made (a render texture's); it is deleted with this object.
    Texture2D(unsigned int name, int width, int height, bool premultiplied);
    ~Texture2D() override;

    [[nodiscard]] unsigned int getName() const { return m_name; }
    [[nodiscard]] int getPixelsWide() const { return m_width; }
    [[nodiscard]] int getPixelsHigh() const { return m_height; }
    [[nodiscard]] Size getContentSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    [[nodiscard]] bool isPremultiplied() const { return m_premultiplied; }
    // The part of the picture that can show, in pixels from the top-left (y down): every pixel with some
    // alpha and one pixel around it, for the filtering. The whole texture unless it was made from an image
    // with a transparent border (a picture with no alpha anywhere keeps the whole texture too).
    // Picture pixels, like getStoredRect().
    [[nodiscard]] const Rect& getOpaqueRect() const { return m_opaqueRect; }
    // The whole picture's size; the content size unless the texture is trimmed.
    [[nodiscard]] Size getPictureSize() const { return m_pictureSize; }
    // The part of the picture the texture's pixels are, from the picture's top-left (y down).
    [[nodiscard]] Rect getStoredRect() const { return {m_storedOrigin, getContentSize()}; }
    [[nodiscard]] bool isTrimmed() const { return getContentSize() != m_pictureSize; }
    // Every uploaded pixel has full alpha (never true of a render target's texture): drawn at full opacity
    // it hides what is under it, so it needs no blending.
    [[nodiscard]] bool isOpaque() const { return m_opaque; }

    // Nearest or linear filtering, for a texture bound to the active unit. Drawn texel for pixel, both give
    // the same picture and nearest costs a software rasteriser less; the renderer picks it for such draws.
    void setNearestFiltering(bool nearest) const;
    [[nodiscard]] bool isNearestFiltering() const { return m_nearest; }

private:
    unsigned int m_name;
    int m_width;
    int m_height;
    bool m_premultiplied;
    Rect m_opaqueRect;
    Size m_pictureSize;
    Vec2 m_storedOrigin;
    bool m_opaque = false;
    mutable bool m_nearest = false; // GL state, which drawing changes on a texture that does not
};

} // namespace engine
