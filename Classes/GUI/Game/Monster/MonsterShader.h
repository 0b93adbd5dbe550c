#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

class GraphicsBoard;
class OverlayGraphicsBoard;

// A face area that paint tools colour: its picture stays invisible and a painting board over it (one
// board, or an overlay of one layer per colour chosen) shows the colour where the tool's tip has passed.
// A brush paints, an eraser takes paint off; the area is done when the paint covers 90 % of the picture.
// The foundation's area (type 4) starts as an eraser and keeps its paint over a page change. The board is
// a child of the target.
class MonsterShader : public MonsterBase {
public:
    explicit MonsterShader(Monster* record);

    bool init() override;

    [[nodiscard]] bool DrawBoard(engine::Vec2 point) override;
    void SetBrushOrEraser(bool brush) override;
    // A new colour layer on the overlay for the entry's picture, unless the overlay shows it already.
    void ChangeGraphicsBoard(int subMenuId, bool flag) override;
    void initMonsterStatus() override;
    [[nodiscard]] bool getCurrMonsterGraphicsNotZeroPixel() override;

    // The board over the picture built anew from the record's brush and mode.
    void InitGraphics();
    void InitGraphics(const std::string& pictureFile, const std::string& brushFile, int mode);

    [[nodiscard]] GraphicsBoard* getGraphicsBoard() const { return m_board; }
    [[nodiscard]] OverlayGraphicsBoard* getOverlayBoard() const { return m_overlay; }
    [[nodiscard]] bool isBrush() const { return m_brush; }
    [[nodiscard]] const std::string& getPictureFile() const { return m_pictureFile; }

private:
    // The mask the coverage is measured on: the board's, or the overlay's newest layer's.
    [[nodiscard]] GraphicsBoard* paintedBoard() const;

    GraphicsBoard* m_board = nullptr;          // a child of the target
    OverlayGraphicsBoard* m_overlay = nullptr; // a child of the target
};
