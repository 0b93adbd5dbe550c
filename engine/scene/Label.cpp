/*
 * Lays out UTF-8 text as glyph quads and draws them. Setters that affect the layout end in
 * layout(), which decodes the text, breaks it into lines, sizes the box and only then places the
 * glyphs, because alignment and baselines depend on the final box. The quads hold no colour:
 * draw() applies the text and outline colours, so changing the text colour needs no new layout.
 */
#include "engine/scene/Label.h"

#include "engine/render/GlyphAtlas.h"
#include "engine/scene/VertexColor.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Code points of UTF-8 text; a malformed sequence becomes one U+FFFD per bad byte.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence.
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // The second test catches a sequence cut off by the end of the text, before the loop below
        // would read past it.
        if (extra < 0 || i + extra >= text.size()) {
            codes.push_back(Replacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E4 B8
        // AD gives 4, then 0x138, then 0x4E2D.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Only the lead byte is skipped, since the byte that broke the sequence may itself start a
        // valid character.
        if (!valid) {
            codes.push_back(Replacement);
            ++i;
            continue;
        }
        codes.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return codes;
}

// Chinese and Japanese text breaks between any two characters.
bool breaksAnywhere(char32_t code) {
    return code >= 0x2E80 && code <= 0xFFEF;
}

struct Line {
    std::u32string codes;
    float width = 0.0f;
};

} // namespace

Label* Label::create(const std::string& text, const std::string& fontPath, float fontSize) {
    auto* label = new Label(text, fontPath, fontSize);
    label->autorelease();
    return label;
}

Label::Label(const std::string& text, const std::string& fontPath, float fontSize)
    : m_text(text), m_fontPath(fontPath.empty() ? DefaultFont : fontPath), m_fontSize(fontSize) {
    layout();
}

void Label::setString(const std::string& text) {
    // Layout measures and places every glyph again, so setting the same text is made cheap.
    if (text != m_text) {
        m_text = text;
        layout();
    }
}

void Label::setFontFile(const std::string& fontPath) {
    m_fontPath = fontPath.empty() ? DefaultFont : fontPath;
    layout();
}

void Label::setFontSize(float fontSize) {
    m_fontSize = fontSize;
    layout();
}

void Label::enableOutline(Color4B color, int width) {
    m_outlineColor = color;
    m_outlineWidth = std::max(width, 0);
    layout();
}

void Label::setAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    layout();
}

void Label::setDimensions(float width, float height) {
    m_dimensions = {std::max(width, 0.0f), std::max(height, 0.0f)};
    layout();
}

void Label::setWrapEnabled(bool enabled) {
    m_wrap = enabled;
    layout();
}

GlyphAtlas* Label::atlas() const {
    // Rounded to a whole pixel size of at least 1: 23.6 asks for the same atlas as 24.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(m_fontSize)));
    GlyphAtlas* atlas = GlyphAtlas::get(m_fontPath, pixelSize);
    return atlas ? atlas : GlyphAtlas::get(DefaultFont, pixelSize);
}

void Label::layout() {
    m_outlineQuads.clear();
    m_glyphQuads.clear();
    m_lineCount = 0;
    GlyphAtlas* glyphs = atlas();
    // Without even the default font the label has no quads or lines, and its box is the fixed
    // dimensions, 0 where none are set.
    if (!glyphs) {
        setContentSize(m_dimensions);
        return;
    }
    const float outline = static_cast<float>(m_outlineWidth);
    // Zero or less means no wrapping. The outline takes room on both sides: a box 200 wide with an
    // outline of 2 wraps at 196.
    const float wrapWidth = m_wrap && m_dimensions.width > 0.0f ? m_dimensions.width - 2.0f * outline : 0.0f;
    auto advance = [glyphs](char32_t code) { return glyphs->glyph(code, 0).advance; };

    // Greedy wrapping: a line too wide breaks at its last break point (after a space, around a Chinese
    // character), or before the glyph that overflows when it has none.
    std::vector<Line> lines(1);
    // An index into the last line's codes; 0 means that it has no break point yet.
    std::size_t breakPoint = 0;
    auto measure = [&advance](const std::u32string& codes) {
        float width = 0.0f;
        for (char32_t code : codes) {
            width += advance(code);
        }
        return width;
    };
    // Closes the last line and opens the next with `rest`. Trailing spaces are dropped before
    // measuring, or they would push centred and right-aligned lines to the left.
    auto finishLine = [&](std::u32string rest) {
        Line& line = lines.back();
        while (!line.codes.empty() && line.codes.back() == U' ') {
            line.codes.pop_back();
        }
        line.width = measure(line.codes);
        lines.push_back({rest, measure(rest)});
        breakPoint = 0;
    };
    for (char32_t code : decodeUtf8(m_text)) {
        if (code == U'\r') {
            continue; // texts written on Windows end their lines with "\r\n"
        }
        if (code == U'\n') {
            finishLine({});
            continue;
        }
        Line& line = lines.back();
        if (breaksAnywhere(code)) {
            breakPoint = line.codes.size();
        }
        const float width = advance(code);
        // A space may hang past the edge, as finishLine() trims it. An empty line takes any glyph,
        // so one wider than the box does not leave a blank line before it.
        if (wrapWidth > 0.0f && code != U' ' && !line.codes.empty() && line.width + width > wrapWidth) {
            // With glyphs 10 wide and a limit of 45, the "d" of "ab cd" overflows at 40 + 10. The
            // break point is 3, so "ab " stays and is trimmed to "ab", while "c" moves down and is
            // joined by "d".
            const std::size_t at = breakPoint > 0 ? breakPoint : line.codes.size();
            std::u32string rest = line.codes.substr(at);
            line.codes.resize(at);
            finishLine(rest);
        }
        // Fetched again because finishLine() appends to `lines`, which can move its elements and
        // leave `line` dangling.
        Line& current = lines.back();
        current.codes.push_back(code);
        current.width += width;
        if (code == U' ' || breaksAnywhere(code)) {
            breakPoint = current.codes.size();
        }
    }
    // The last line does not pass through finishLine(), so its trailing spaces stay and count in
    // its width.
    lines.back().width = measure(lines.back().codes);

    float widest = 0.0f;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    const FontFace::Metrics& metrics = glyphs->metrics();
    // Each side is chosen on its own. A widest line of 50.3 with an outline of 2 gives 51 + 4 =
    // 55. Empty text still has one line, and so one line's height.
    const Size box{m_dimensions.width > 0.0f ? m_dimensions.width : std::ceil(widest) + 2.0f * outline,
                   m_dimensions.height > 0.0f ? m_dimensions.height
                                              : static_cast<float>(lines.size() * metrics.lineHeight) + 2.0f * outline};
    m_lineCount = lines.size();

    auto addQuad = [](std::vector<LocalQuad>& quads, const Glyph& glyph, float pen, float baseline) {
        if (glyph.texture) {
            // Only the quad's position is rounded; the pen keeps its fraction, so rounding errors
            // do not add up along the line. y runs up: a glyph with top 18 and height 22 reaches 4
            // below the baseline.
            const Rect box(std::round(pen) + static_cast<float>(glyph.left),
                           baseline + static_cast<float>(glyph.top - glyph.height), static_cast<float>(glyph.width),
                           static_cast<float>(glyph.height));
            quads.push_back(LocalQuad::make(glyph.texture, box, glyph.u0, glyph.v0, glyph.u1, glyph.v1));
        }
    };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // For a box 60 high, outline 2, ascender 20 and line height 28, the baselines are at 38
        // and 10.
        const float baseline = std::round(box.height - outline - static_cast<float>(metrics.ascender) -
                                          static_cast<float>(i * metrics.lineHeight));
        float pen = outline;
        // Centring needs no outline term, as the stroke takes the same room on both sides.
        if (m_alignment == TextAlignment::Center) {
            pen = (box.width - line.width) * 0.5f;
        } else if (m_alignment == TextAlignment::Right) {
            pen = box.width - outline - line.width;
        }
        for (char32_t code : line.codes) {
            if (m_outlineWidth > 0) {
                addQuad(m_outlineQuads, glyphs->glyph(code, m_outlineWidth), pen, baseline);
            }
            addQuad(m_glyphQuads, glyphs->glyph(code, 0), pen, baseline);
            pen += advance(code);
        }
    }
    setContentSize(box);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Every outline goes under every glyph, so that no stroke covers a neighbouring letter.
    const Color4B outlineColor = vertexColor(*this, m_outlineColor);
    for (const LocalQuad& quad : m_outlineQuads) {
        quad.draw(renderer, nodeToWorld, outlineColor);
    }
    const Color4B textColor = vertexColor(*this, m_textColor);
    for (const LocalQuad& quad : m_glyphQuads) {
        quad.draw(renderer, nodeToWorld, textColor);
    }
}

} // namespace engine
