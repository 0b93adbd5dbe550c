#pragma once

#include "engine/core/RefCounted.h"
#include "engine/render/FontFace.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// Where a rendered glyph lies in an atlas page and how it sits on the baseline (pixels, y up).
struct Glyph {
    const Texture2D* texture = nullptr; // null for glyphs without pixels (spaces)
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    float advance = 0.0f;
};

// The glyphs of one font file at one pixel size, rendered on first use into shared textures of white
// premultiplied coverage, so that a whole text goes out as quads of one or a few textures. Atlases are
// made by get() and kept until clearAll(), which the view calls before its GL context goes. Main thread only.
class GlyphAtlas {
public:
    // The atlas of a font at a pixel size; null when the font cannot be read (logged once per file).
    [[nodiscard]] static GlyphAtlas* get(const std::string& fontPath, int pixelSize);
    static void clearAll();

    GlyphAtlas(FontFace& face, int pixelSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph itself (outline 0) or the stroke of an outline that many pixels wide around it.
    [[nodiscard]] const Glyph& glyph(char32_t code, int outline);
    [[nodiscard]] const FontFace::Metrics& metrics() const { return m_metrics; }
    [[nodiscard]] std::size_t getPageCount() const { return m_pages.size(); }

private:
    // Copies a bitmap into a page with room for it (a new one when none has), filling in `glyph`.
    void place(const FontFace::Bitmap& bitmap, Glyph& glyph);

    struct Page {
        RefPtr<Texture2D> texture;
        int size = 0;
        int cursorX = 0;
        int cursorY = 0;
        int shelfHeight = 0;
    };

    FontFace& m_face;
    int m_pixelSize;
    FontFace::Metrics m_metrics;
    std::map<std::pair<char32_t, int>, Glyph> m_glyphs;
    std::vector<Page> m_pages;
};

} // namespace engine
