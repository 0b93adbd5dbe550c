#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class AtlasLabel;
}

namespace engine::ui {

// A widget that shows a line of characters cut from a character sheet (digits of a counter): cells of
// itemWidth × itemHeight pixels, the first showing `firstChar`. Its content size is the line's. Without a
// sheet it shows nothing. create() returns it autoreleased.
class TextAtlas : public Widget {
public:
    [[nodiscard]] static TextAtlas* create();
    [[nodiscard]] static TextAtlas* create(const std::string& text, const std::string& sheetFile, int itemWidth,
                                           int itemHeight, char firstChar);

    // False (logged by the texture cache) when the sheet cannot be loaded; the widget then shows nothing.
    bool setProperty(const std::string& text, const std::string& sheetFile, int itemWidth, int itemHeight,
                     char firstChar);
    // Before setProperty the text is only kept.
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_text; }
    [[nodiscard]] const std::string& getSheetFile() const { return m_sheetFile; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
    TextAtlas();
    ~TextAtlas() override;

    [[nodiscard]] Widget* createEmpty() const override;
    void copyProperties(const Widget& source) override;

private:
    RefPtr<AtlasLabel> m_label; // not in the tree: drawn in this widget's place
    std::string m_text;
    std::string m_sheetFile;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    char m_firstChar = '0';
};

} // namespace engine::ui
