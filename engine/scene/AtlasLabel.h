#pragma once

#include "engine/scene/LocalQuad.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

// A line of characters cut from a character sheet, such as the digits of a gold counter: the sheet is a grid
// of equal cells, read row by row from its top-left, the first cell showing `firstChar` and each next cell
// the next character. The content size is one cell wide per character and one cell high. A character the
// sheet has no cell for leaves its cell empty (logged); a missing sheet draws nothing. Drawn with the node's
// displayed colour and opacity. create() returns an autoreleased label.
class AtlasLabel : public Node {
public:
    [[nodiscard]] static AtlasLabel* create(const std::string& text, const std::string& sheetFile, int itemWidth,
                                            int itemHeight, char firstChar);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_text; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    AtlasLabel(Texture2D* sheet, int itemWidth, int itemHeight, char firstChar);

private:
    void layout();

    RefPtr<Texture2D> m_sheet;
    int m_itemWidth;
    int m_itemHeight;
    char m_firstChar;
    std::string m_text;
    std::vector<LocalQuad> m_quads;
};

} // namespace engine
