/*
 * Shows a line of sheet characters through an AtlasLabel that stays outside the node tree:
 * setProperty() builds the label, setString() refills it and resizes the widget, and draw() paints
 * it with the widget's transform, opacity and colour.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/AtlasLabel.h"
#include "engine/ui/NodeTree.h"

namespace engine::ui {

TextAtlas* TextAtlas::create() {
    return createAutoreleased<TextAtlas>();
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& sheetFile, int itemWidth, int itemHeight,
                             char firstChar) {
    TextAtlas* atlas = create();
    atlas->setProperty(text, sheetFile, itemWidth, itemHeight, firstChar);
    return atlas;
}

TextAtlas::TextAtlas() {
    setAnchorPoint({0.5f, 0.5f});
}

TextAtlas::~TextAtlas() = default;

bool TextAtlas::setProperty(const std::string& text, const std::string& sheetFile, int itemWidth, int itemHeight,
                            char firstChar) {
    m_sheetFile = sheetFile;
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_firstChar = firstChar;
    const bool found = TextureCache::instance().load(sheetFile) != nullptr;
    // The label is built even when the sheet did not load; only the returned flag tells the
    // caller.
    m_label = AtlasLabel::create(text, sheetFile, itemWidth, itemHeight, firstChar);
    // Besides storing the text, this takes the content size from the new label.
    setString(text);
    return found;
}

void TextAtlas::setString(const std::string& text) {
    m_text = text;
    if (m_label) {
        m_label->setString(text);
        setContentSize(m_label->getContentSize());
    }
}

void TextAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_label) {
        drawDetached(*m_label, renderer, nodeToWorld, getDisplayedOpacity(), getDisplayedColor());
    }
}

Widget* TextAtlas::createEmpty() const {
    return create();
}

void TextAtlas::copyProperties(const Widget& source) {
    Widget::copyProperties(source);
    const auto& atlas = static_cast<const TextAtlas&>(source);
    // A source without a label never had setProperty() called, so the copy is left without a sheet
    // too.
    if (atlas.m_label) {
        setProperty(atlas.m_text, atlas.m_sheetFile, atlas.m_itemWidth, atlas.m_itemHeight, atlas.m_firstChar);
    }
}

} // namespace engine::ui
