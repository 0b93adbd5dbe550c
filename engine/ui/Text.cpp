/*
 * Wraps a label that stays outside the node tree and draws it in the widget's place. Each setter
 * passes its value to the label and then refits the content size through fitToText(), so layouts
 * see the size of the current text. An empty font path stands for the default font.
 */
#include "engine/ui/Text.h"

#include "engine/ui/NodeTree.h"

namespace engine::ui {

namespace {

const std::string& orDefaultFont(const std::string& fontPath) {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string defaultFont = Label::DefaultFont;
    return fontPath.empty() ? defaultFont : fontPath;
}

} // namespace

Text* Text::create(const std::string& text, const std::string& fontPath, float fontSize) {
    return createAutoreleased<Text>(text, fontPath, fontSize);
}

Text::Text(const std::string& text, const std::string& fontPath, float fontSize)
    : m_label(Label::create(text, orDefaultFont(fontPath), fontSize)) {
    setAnchorPoint({0.5f, 0.5f});
    fitToText();
}

void Text::fitToText() {
    setContentSize(m_label->getContentSize());
}

void Text::setString(const std::string& text) {
    m_label->setString(text);
    fitToText();
}

void Text::setFontFile(const std::string& fontPath) {
    m_label->setFontFile(orDefaultFont(fontPath));
    fitToText();
}

void Text::setFontSize(float fontSize) {
    m_label->setFontSize(fontSize);
    fitToText();
}

void Text::setAlignment(TextAlignment alignment) {
    m_label->setAlignment(alignment);
    fitToText();
}

void Text::setTextAreaSize(Size size) {
    m_label->setDimensions(size.width, size.height);
    fitToText();
}

void Text::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    drawDetached(*m_label, renderer, nodeToWorld, getDisplayedOpacity(), getDisplayedColor());
}

Widget* Text::createEmpty() const {
    return create();
}

void Text::copyProperties(const Widget& source) {
    Widget::copyProperties(source);
    const Label& label = *static_cast<const Text&>(source).m_label;
    // The label is not a child, so its settings are carried over one by one; the closing
    // fitToText() measures the copy's own label.
    m_label->setFontFile(label.getFontFile());
    m_label->setFontSize(label.getFontSize());
    m_label->setAlignment(label.getAlignment());
    m_label->setDimensions(label.getDimensions().width, label.getDimensions().height);
    m_label->setString(label.getString());
    fitToText();
}

} // namespace engine::ui
