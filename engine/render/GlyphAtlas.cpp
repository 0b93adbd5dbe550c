/*
 * Renders glyphs on demand and packs them into texture pages. get() finds or makes the atlas of a
 * font and size, using one process-wide registry of faces, atlases, duplicate files and failed
 * paths. glyph() answers from the atlas's own map, or renders through FontFace and passes the
 * bitmap to place(), which uploads it and records its texture coordinates. An atlas refers to its
 * face without owning it, so atlases must be destroyed before faces.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

constexpr int PageSize = 512;
// Empty pixels around every glyph, so that linear filtering never picks up a neighbour.
constexpr int Padding = 1;

struct Fonts {
    std::map<std::string, std::unique_ptr<FontFace>> faces;
    // A path whose file has the bytes of a face loaded under another path → that path: the copy shares the
    // face and its atlases instead of holding the file in memory twice.
    std::map<std::string, std::string> copies;
    // Paths that failed to load, so that asking again neither reads the file nor logs a second
    // time.
    std::set<std::string> broken;
    // Declared after the faces, hence destroyed before them at exit.
    std::map<std::pair<std::string, int>, std::unique_ptr<GlyphAtlas>> atlases;
};

Fonts& fonts() {
    static Fonts instance;
    return instance;
}

} // namespace

GlyphAtlas* GlyphAtlas::get(const std::string& fontPath, int pixelSize) {
    Fonts& all = fonts();
    const auto copy = all.copies.find(fontPath);
    // A duplicate is looked up under the path that holds the face, so both paths reach the same
    // atlas.
    const std::string& path = copy == all.copies.end() ? fontPath : copy->second;
    const auto key = std::make_pair(path, pixelSize);
    if (auto found = all.atlases.find(key); found != all.atlases.end()) {
        return found->second.get();
    }
    if (all.broken.count(path) != 0) {
        return nullptr;
    }
    // This makes an empty entry when the path is new; both early returns below must erase it
    // again.
    auto& face = all.faces[path];
    if (!face) {
        std::unique_ptr<FontFace> loaded = FontFace::load(path);
        if (!loaded) {
            all.faces.erase(path);
            all.broken.insert(path);
            return nullptr;
        }
        for (const auto& [otherPath, other] : all.faces) {
            // The null test skips the empty entry just made for this path.
            if (other && other->hasSameFile(*loaded)) {
                // Erasing during the loop works only because the function returns without
                // advancing it; otherPath belongs to a different entry and stays valid.
                all.faces.erase(path);
                all.copies[path] = otherPath;
                return get(otherPath, pixelSize);
            }
        }
        face = std::move(loaded);
    }
    auto& atlas = all.atlases[key];
    atlas = std::make_unique<GlyphAtlas>(*face, pixelSize);
    return atlas.get();
}

void GlyphAtlas::clearAll() {
    Fonts& all = fonts();
    // Atlases go first because they hold references to the faces. Clearing the failed paths as
    // well lets those fonts be tried again.
    all.atlases.clear();
    all.faces.clear();
    all.copies.clear();
    all.broken.clear();
}

GlyphAtlas::GlyphAtlas(FontFace& face, int pixelSize)
    : m_face(face), m_pixelSize(pixelSize), m_metrics(face.metrics(pixelSize)) {}

GlyphAtlas::~GlyphAtlas() = default;

const Glyph& GlyphAtlas::glyph(char32_t code, int outline) {
    const auto key = std::make_pair(code, outline);
    if (auto found = m_glyphs.find(key); found != m_glyphs.end()) {
        return found->second;
    }
    // The entry stays whatever rendering yields, so a failed or blank glyph is not rendered again.
    // Map entries do not move, so references returned earlier survive later insertions.
    Glyph& glyph = m_glyphs[key];
    const FontFace::Bitmap bitmap = m_face.render(code, m_pixelSize, outline);
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    glyph.advance = bitmap.advance;
    if (bitmap.width > 0 && bitmap.height > 0) {
        place(bitmap, glyph);
    }
    return glyph;
}

void GlyphAtlas::place(const FontFace::Bitmap& bitmap, Glyph& glyph) {
    const int width = bitmap.width + Padding;
    const int height = bitmap.height + Padding;
    Page* page = m_pages.empty() ? nullptr : &m_pages.back();
    // Glyphs fill a shelf from left to right, and the next shelf starts below the tallest of them.
    // On a 512 page with the cursor at 490, a glyph 30 wide needs 31 with padding; 521 is past the
    // edge, so it goes to x = 1 on a new shelf.
    if (page && page->cursorX + width > page->size) {
        page->cursorX = Padding;
        page->cursorY += page->shelfHeight;
        page->shelfHeight = 0;
    }
    // A glyph of 600 by 40 takes 601 by 41 with padding, and one more pixel for the leading edge
    // makes a page of 602 a side.
    if (!page || page->cursorY + height > page->size) {
        // A glyph bigger than a page gets a page of its own size.
        const int size = std::max(PageSize, std::max(width, height) + Padding);
        // Zeros keep the padding between glyphs transparent.
        const std::vector<uint8_t> clear(static_cast<std::size_t>(size) * size * 4, 0);
        Texture2D* texture = Texture2D::create(clear.data(), size, size, true);
        if (!texture) {
            return;
        }
        m_pages.push_back({texture, size, Padding, Padding, 0});
        page = &m_pages.back();
    }

    std::vector<uint8_t> pixels(bitmap.coverage.size() * 4);
    for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) {
        // Coverage 128 becomes 128, 128, 128, 128: white at about half strength.
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, bitmap.coverage[i]);
    }
    glBindTexture(GL_TEXTURE_2D, page->texture->getName());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, page->cursorX, page->cursorY, bitmap.width, bitmap.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.data());
    checkGl("FONT", "glyph upload", "atlas page");

    const float size = static_cast<float>(page->size);
    glyph.texture = page->texture.get();
    // The coordinates leave the padding out, while the cursor steps over it: 30 pixels at x = 1 on
    // a 512 page span 1/512 to 31/512, and the next glyph starts at 32.
    glyph.u0 = static_cast<float>(page->cursorX) / size;
    glyph.v0 = static_cast<float>(page->cursorY) / size;
    glyph.u1 = static_cast<float>(page->cursorX + bitmap.width) / size;
    glyph.v1 = static_cast<float>(page->cursorY + bitmap.height) / size;
    page->cursorX += width;
    page->shelfHeight = std::max(page->shelfHeight, height);
}

} // namespace engine
