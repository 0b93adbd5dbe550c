#pragma once

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A widget that shows text in a TrueType font (UTF-8, Chinese included). Its content size is the text box:
// the fixed area when one is set, else the extent of the text. The text is white, tinted by the widget's
// colour and opacity. create() returns it autoreleased.
class Text : public Widget {
public:
    // An empty font path means the label font.
    [[nodiscard]] static Text* create(const std::string& text = "", const std::string& fontPath = "",
                                      float fontSize = 24.0f);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_label->getString(); }
    void setFontFile(const std::string& fontPath);
    [[nodiscard]] const std::string& getFontFile() const { return m_label->getFontFile(); }
    void setFontSize(float fontSize);
    [[nodiscard]] float getFontSize() const { return m_label->getFontSize(); }
    void setAlignment(TextAlignment alignment);
    [[nodiscard]] TextAlignment getAlignment() const { return m_label->getAlignment(); }
    // A fixed text box; lines wrap inside its width. A width or height of 0 follows the text.
    void setTextAreaSize(Size size);
    [[nodiscard]] Size getTextAreaSize() const { return m_label->getDimensions(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
    Text(const std::string& text, const std::string& fontPath, float fontSize);

    [[nodiscard]] Widget* createEmpty() const override;
    void copyProperties(const Widget& source) override;

private:
    void fitToText();

    RefPtr<Label> m_label; // not in the tree: drawn in this widget's place
};

} // namespace engine::ui
