/*
 * Turns a font file into glyph coverage through FreeType. load() reads the bytes, opens a face
 * over them and hands both to the FontFace, whose destructor closes the face. metrics() and
 * render() share that one face and set its pixel size first, so calls at different sizes may come
 * in any order. render() then loads a glyph, strokes it if asked, rasterises it and copies the
 * result out.
 */
#include "engine/render/FontFace.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>

namespace engine {

namespace {

// One FreeType library for the whole process, made on first use.
FT_Library library() {
    // A failed start is remembered too: the null stays and FreeType is not tried again.
    static FT_Library instance = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            log("FONT: FreeType not started (library): initialisation failed");
            return static_cast<FT_Library>(nullptr);
        }
        return made;
    }();
    return instance;
}

} // namespace

std::unique_ptr<FontFace> FontFace::load(const std::string& path) {
    std::vector<uint8_t> bytes = FileSystem::instance().readBytes(path);
    if (bytes.empty() || !library()) {
        log("FONT: not loaded (%s): missing or empty file", path.c_str());
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
        log("FONT: not loaded (%s): not a font file", path.c_str());
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        log("FONT: not loaded (%s): the face has no outlines", path.c_str());
        FT_Done_Face(face);
        return nullptr;
    }
    // Moving the vector hands over its heap block without copying, so the address FreeType was
    // given stays valid.
    return std::unique_ptr<FontFace>(new FontFace(face, std::move(bytes), path));
}

FontFace::FontFace(FT_FaceRec_* face, std::vector<uint8_t> bytes, std::string path)
    : m_face(face), m_bytes(std::move(bytes)), m_path(std::move(path)) {}

FontFace::~FontFace() {
    // The destructor body runs before the members go, so the font bytes still exist while the face
    // is closed.
    FT_Done_Face(m_face);
}

FontFace::Metrics FontFace::metrics(int pixelSize) const {
    FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize));
    const FT_Size_Metrics& m = m_face->size->metrics;
    // FreeType counts in 64ths of a pixel: an ascender of 832 is 13 pixels.
    return {static_cast<int>(m.ascender >> 6), static_cast<int>(m.descender >> 6), static_cast<int>(m.height >> 6)};
}

FontFace::Bitmap FontFace::render(char32_t code, int pixelSize, int outline) const {
    Bitmap result;
    FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize));
    // Embedded bitmaps are left out because the stroker needs an outline to work on.
    if (FT_Load_Glyph(m_face, FT_Get_Char_Index(m_face, code), FT_LOAD_NO_BITMAP) != 0) {
        log("FONT: glyph not rendered (%s): U+%04X cannot be loaded", m_path.c_str(), static_cast<unsigned>(code));
        return result;
    }
    // Taken before the stroke, so plain and outlined glyphs move the pen equally, and before the
    // steps that can still fail.
    result.advance = static_cast<float>(m_face->glyph->advance.x) / 64.0f;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(m_face->glyph, &glyph) != 0) {
        return result;
    }
    if (outline > 0) {
        FT_Stroker stroker = nullptr;
        FT_Stroker_New(library(), &stroker);
        FT_Stroker_Set(stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // The last argument frees the plain glyph and puts the stroked one in its place; the
        // bitmap conversion below does the same, so one FT_Done_Glyph is enough on either path.
        FT_Glyph_Stroke(&glyph, stroker, 1);
        FT_Stroker_Done(stroker);
    }
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
        result.left = bitmapGlyph->left;
        result.top = bitmapGlyph->top;
        result.width = static_cast<int>(bitmap.width);
        result.height = static_cast<int>(bitmap.rows);
        result.coverage.resize(static_cast<std::size_t>(result.width) * result.height);
        for (int row = 0; row < result.height; ++row) {
            // The pitch, not the width, separates source rows, which may carry spare bytes; the
            // copy is tightly packed.
            const uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::copy(source, source + result.width, result.coverage.begin() + row * result.width);
        }
    }
    FT_Done_Glyph(glyph);
    return result;
}

} // namespace engine
