#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace engine {

// A TrueType or OpenType font file (the first face of a collection) read through the FileSystem, which
// renders glyph coverage at any pixel size, plain or with an outline around it. Main thread only.
class FontFace {
public:
    // Pixels, y up from the baseline.
    struct Metrics {
        int ascender = 0;
        int descender = 0; // zero or negative
        int lineHeight = 0;
    };
    // One byte of coverage per pixel, rows top-down; `left` and `top` place the bitmap's top-left corner
    // relative to the pen on the baseline (y up), `advance` moves the pen on.
    struct Bitmap {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        float advance = 0.0f;
        std::vector<uint8_t> coverage;
    };

    // Null (logged) when the file is missing or not a font.
    [[nodiscard]] static std::unique_ptr<FontFace> load(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // True when both were read from files of the same bytes.
    [[nodiscard]] bool hasSameFile(const FontFace& other) const { return m_bytes == other.m_bytes; }
    [[nodiscard]] Metrics metrics(int pixelSize) const;
    // The glyph of a code point (the font's missing-glyph box when it has none); an outline of `outline`
    // pixels gives the stroke around the glyph's edges instead of the glyph itself.
    [[nodiscard]] Bitmap render(char32_t code, int pixelSize, int outline) const;

private:
    FontFace(FT_FaceRec_* face, std::vector<uint8_t> bytes, std::string path);

    FT_FaceRec_* m_face;
    std::vector<uint8_t> m_bytes; // FreeType reads the face from this memory for as long as it lives
    std::string m_path;
};

} // namespace engine
