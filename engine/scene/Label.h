#pragma once

#include "engine/core/Color.h"
#include "engine/scene/LocalQuad.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class GlyphAtlas;
class Texture2D;

enum class TextAlignment { Left, Center, Right };

// Text in a TrueType font: UTF-8 (Chinese included), a text colour, an optional outline, lines broken at
// "\n" and, inside a fixed width, wrapped between words or between Chinese characters. The content size is
// the text box: the fixed dimensions where set, else the lines' extent plus the outline on every side.
// Lines run down from the top of the box, aligned left, centred or right inside its width. Glyphs come
// from a shared atlas per font and size and go out as quads, outlines first. A font file that cannot be
// read is logged once and replaced by DefaultFont. create() returns an autoreleased label.
class Label : public Node {
public:
    static constexpr const char* DefaultFont = "fonts/wqy-microhei.ttc";

    // `fontSize` in design points; an empty font path means DefaultFont.
    [[nodiscard]] static Label* create(const std::string& text, const std::string& fontPath = DefaultFont,
                                       float fontSize = 24.0f);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_text; }
    void setFontFile(const std::string& fontPath);
    [[nodiscard]] const std::string& getFontFile() const { return m_fontPath; }
    void setFontSize(float fontSize);
    [[nodiscard]] float getFontSize() const { return m_fontSize; }

    // Straight alpha; tinted further by the node's displayed colour and opacity.
    void setTextColor(Color4B color) { m_textColor = color; }
    [[nodiscard]] Color4B getTextColor() const { return m_textColor; }
    // A stroke `width` points wide around every glyph; a width of 0 removes it.
    void enableOutline(Color4B color, int width);
    void disableOutline() { enableOutline(m_outlineColor, 0); }
    [[nodiscard]] int getOutlineWidth() const { return m_outlineWidth; }
    [[nodiscard]] Color4B getOutlineColor() const { return m_outlineColor; }

    void setAlignment(TextAlignment alignment);
    [[nodiscard]] TextAlignment getAlignment() const { return m_alignment; }
    // A fixed text box; a width or height of 0 follows the text instead.
    void setDimensions(float width, float height);
    [[nodiscard]] Size getDimensions() const { return m_dimensions; }
    // Whether lines wrap at a fixed width (the default) or run on past it.
    void setWrapEnabled(bool enabled);
    [[nodiscard]] bool isWrapEnabled() const { return m_wrap; }

    // The lines as laid out, after "\n" breaks and wrapping; tests and text widgets read it.
    [[nodiscard]] std::size_t getLineCount() const { return m_lineCount; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label(const std::string& text, const std::string& fontPath, float fontSize);

private:
    // Breaks the text into lines, places every glyph and sets the content size.
    void layout();
    [[nodiscard]] GlyphAtlas* atlas() const;

    std::string m_text;
    std::string m_fontPath;
    float m_fontSize;
    Color4B m_textColor{255, 255, 255, 255};
    Color4B m_outlineColor{0, 0, 0, 255};
    int m_outlineWidth = 0;
    TextAlignment m_alignment = TextAlignment::Left;
    Size m_dimensions;
    bool m_wrap = true;
    std::size_t m_lineCount = 0;
    std::vector<LocalQuad> m_outlineQuads;
    std::vector<LocalQuad> m_glyphQuads;
};

} // namespace engine
