/*
 * Lets the player paint on a board laid over an invisible picture. init() builds either a single
 * board or an overlay, depending on the record's mode, and DrawBoard() turns finger points into
 * strokes on whichever exists. SetBrushOrEraser() and ChangeGraphicsBoard() change what the next
 * stroke does. The coverage test compares the painted mask with m_pictureFile, so that name has to
 * follow the colour in use.
 */
#include "GUI/Game/Monster/MonsterShader.h"

#include "Custom/GraphicsBoard.h"
#include "Custom/GraphicsBoardCoverage.h"
#include "Custom/OverlayGraphicsBoard.h"
#include "Entity/EntityMgr.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr int kFoundationType = 4;
constexpr float kEraserScale = 2.4f;
// Finger movements shorter than this are merged into the next stroke.
constexpr float kMinStroke = 5.0f;
const engine::Color4B kWhite{255, 255, 255, 255};

void logAssertion(const char* function, int line) {
    engine::log("%s function:%s line:%d", "Classes/GUI/Game/Monster/MonsterWidget", function, line);
}

} // namespace

// The record must not be null, since its type is read here; MonsterFactory turns null records away
// beforehand. Type 4 starts with m_brush false, so its first switch to a brush is not skipped as a
// repeat.
MonsterShader::MonsterShader(Monster* record) : MonsterBase(record) {
    m_brush = record->m_type != kFoundationType;
    m_drawing = true;
}

bool MonsterShader::init() {
    if (!MonsterBase::init()) {
        return false;
    }
    m_pictureFile = m_record->m_defaultPic;
    if (m_picture) {
        // The board shows the colour; the picture only gives the place and the reference for the coverage.
        m_picture->setOpacity(0);
    }
    InitGraphics();
    return true;
}

void MonsterShader::InitGraphics() {
    InitGraphics(m_pictureFile, m_record->m_brushImg, m_record->m_graphicsBoardMode);
}

// Both old boards go first, so at most one of m_board and m_overlay is set afterwards. The other
// methods rely on this when they try m_board and then m_overlay. With GBM_NONE or no picture, both
// stay null and nothing can be painted.
void MonsterShader::InitGraphics(const std::string& pictureFile, const std::string& brushFile, int mode) {
    if (m_board) {
        m_board->removeFromParent();
        m_board = nullptr;
    }
    if (m_overlay) {
        m_overlay->removeFromParent();
        m_overlay = nullptr;
    }
    if (mode == GBM_NONE || !m_picture) {
        return;
    }
    engine::Node* board = nullptr;
    if (mode == GBM_OVERLAY) {
        m_overlay = OverlayGraphicsBoard::Create(pictureFile, brushFile, kWhite);
        board = m_overlay;
    } else {
        m_board = GraphicsBoard::Create(pictureFile, brushFile, static_cast<EGraphicsBoardMode>(mode), kWhite);
        board = m_board;
    }
    if (!board) {
        logAssertion(__func__, __LINE__);
        return;
    }
    // Order, place and scale are copied once, so the picture must have its final place before this
    // runs; moving it later would leave the board behind.
    addChild(board, m_picture->getLocalZOrder());
    board->setPosition(m_picture->getPosition());
    board->setScale(m_picture->getScaleX(), m_picture->getScaleY());
}

// Takes a point in world space and returns true when a stroke was drawn.
bool MonsterShader::DrawBoard(engine::Vec2 point) {
    if (m_record->m_graphicsBoardMode == GBM_NONE || !m_drawing || !m_picture) {
        return false;
    }
    // The last point stays as it is on this return, so short moves add up: steps of 2 along a line
    // are refused at 2 and 4, and at 6 one stroke is drawn from the starting point.
    if (point.distance(m_lastPaintPoint) < kMinStroke) {
        return false;
    }
    const engine::Vec2 from = m_picture->convertToNodeSpace(m_lastPaintPoint);
    const engine::Vec2 to = m_picture->convertToNodeSpace(point);
    // Stored before the area test and after the old point was converted. A finger that leaves the
    // picture and comes back therefore starts its stroke at its last point outside, not where it
    // left.
    m_lastPaintPoint = point;
    // In the picture's own space, measured from its lower-left corner: the board sits at the picture's place
    // with its scale, so these are the board's mask points.
    const engine::Rect area{{0.0f, 0.0f}, m_picture->getContentSize()};
    if (!area.contains(to)) {
        return false;
    }
    // A single board gets BrushMove() in both modes, because SetBrushOrEraser() has already given
    // it a brush or an eraser. The overlay has a separate call for each.
    if (m_board) {
        m_board->BrushMove(from, to);
    } else if (m_overlay) {
        if (m_brush) {
            m_overlay->BrushMove(from, to);
        } else {
            m_overlay->EraserMove(from, to);
        }
    } else {
        return false;
    }
    return true;
}

// A repeated mode and the brush name "NA" change nothing.
void MonsterShader::SetBrushOrEraser(bool brush) {
    if (brush == m_brush || m_record->m_brushImg == "NA") {
        return;
    }
    engine::Sprite* sprite = engine::Sprite::create(m_record->m_brushImg);
    if (!sprite) {
        engine::log("ROOM: brush picture missing (%s)", m_record->m_brushImg.c_str());
        return;
    }
    if (brush) {
        if (m_board) {
            m_board->SetBrush(sprite, kWhite);
        } else if (m_overlay) {
            m_overlay->SetBrush(sprite, kWhite);
        }
    } else {
        // The eraser is the brush picture enlarged: a brush 20 wide erases 48 wide.
        sprite->setScale(kEraserScale);
        if (m_board) {
            m_board->SetEraser(sprite, false);
        } else if (m_overlay) {
            m_overlay->SetEraser(sprite, false);
        }
    }
    // Set last, so after a missing brush picture the old mode still holds and the same switch can
    // be tried again.
    m_brush = brush;
}

void MonsterShader::ChangeGraphicsBoard(int subMenuId, bool) {
    if (!m_overlay) {
        return;
    }
    // Choosing a colour ends erasing: from here on DrawBoard() calls the overlay's BrushMove().
    m_brush = true;
    ItemSubMenu* entry = EntityMgr::instance()->createPlayer()->m_itemSubMenuList.getItemSubMenuByID(subMenuId);
    if (!entry) {
        logAssertion(__func__, __LINE__);
        return;
    }
    // Changed before the early return below, because the coverage is measured against this file
    // even when the overlay already shows it.
    m_pictureFile = entry->m_image;
    if (m_overlay->IsCurrentNative(m_pictureFile) || m_record->m_brushImg.empty()) {
        return;
    }
    m_overlay->ChangeGraphicsBoard(m_pictureFile, m_record->m_brushImg, kWhite);
}

void MonsterShader::initMonsterStatus() {
    // An overlay is left alone here, so its layers keep their paint.
    if (m_board && m_record->m_type != kFoundationType) {
        m_board->ClearRenderTexture();
    }
}

GraphicsBoard* MonsterShader::paintedBoard() const {
    return m_board ? m_board : (m_overlay ? m_overlay->getLatestGraphicsBoard() : nullptr);
}

// Despite its name, this asks whether the paint covers the picture, not whether a single pixel is
// painted. Without a board or picture the answer is false, so such an area does not count as done.
bool MonsterShader::getCurrMonsterGraphicsNotZeroPixel() {
    GraphicsBoard* board = paintedBoard();
    if (!board || !m_picture) {
        return false;
    }
    return GraphicsBoardCoverage::isCovered(m_pictureFile, m_picture->getContentSize(), board->render_texture());
}
