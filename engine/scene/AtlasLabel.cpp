/*
 * Turns a string into one textured quad for each character that has a cell on the sheet.
 * setString() stores the text and layout() rebuilds the quads in node space; draw() only tints and
 * submits them, so a change of colour or opacity needs no new layout.
 */
#include "engine/scene/AtlasLabel.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/VertexColor.h"

#include <algorithm>

namespace engine {

AtlasLabel* AtlasLabel::create(const std::string& text, const std::string& sheetFile, int itemWidth, int itemHeight,
                               char firstChar) {
    // Cell sizes are raised to at least 1 because layout() divides by them.
    auto* label = new AtlasLabel(TextureCache::instance().load(sheetFile), std::max(itemWidth, 1),
                                 std::max(itemHeight, 1), firstChar);
    label->autorelease();
    label->setString(text);
    return label;
}

AtlasLabel::AtlasLabel(Texture2D* sheet, int itemWidth, int itemHeight, char firstChar)
    : m_sheet(sheet), m_itemWidth(itemWidth), m_itemHeight(itemHeight), m_firstChar(firstChar) {}

void AtlasLabel::setString(const std::string& text) {
    m_text = text;
    layout();
}

void AtlasLabel::layout() {
    m_quads.clear();
    const auto width = static_cast<float>(m_itemWidth);
    const auto height = static_cast<float>(m_itemHeight);
    // Set before the sheet is checked, so a label without one still takes up its space.
    setContentSize({width * static_cast<float>(m_text.size()), height});
    if (!m_sheet) {
        return;
    }
    const int columns = m_sheet->getPixelsWide() / m_itemWidth;
    const int cells = columns * (m_sheet->getPixelsHigh() / m_itemHeight);
    const Size sheet = m_sheet->getContentSize();
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        // Both sides are read as unsigned, so that bytes above 127 do not turn negative where char
        // is signed.
        const int cell = static_cast<unsigned char>(m_text[i]) - static_cast<unsigned char>(m_firstChar);
        if (cell < 0 || cell >= cells) {
            log("ATLAS LABEL: character not drawn (%s): '%c' is not on the sheet", m_text.c_str(), m_text[i]);
            continue;
        }
        // With 4 columns, cell 6 is column 2 of row 1. A sheet narrower than a cell has no cells,
        // so the check above also keeps zero columns from reaching these divisions.
        const float u0 = static_cast<float>(cell % columns) * width / sheet.width;
        const float v0 = static_cast<float>(cell / columns) * height / sheet.height;
        const float u1 = u0 + width / sheet.width;
        const float v1 = v0 + height / sheet.height;
        const float left = width * static_cast<float>(i);
        m_quads.push_back(LocalQuad::make(m_sheet.get(), Rect(left, 0, width, height), u0, v0, u1, v1));
    }
}

void AtlasLabel::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color4B color = vertexColor(*this);
    for (const LocalQuad& quad : m_quads) {
        quad.draw(renderer, nodeToWorld, color);
    }
}

} // namespace engine
