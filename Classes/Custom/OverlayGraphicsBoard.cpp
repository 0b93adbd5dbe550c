/*
 * Stacks painting boards as layers and sends brush and eraser calls to the newest one. Each layer
 * is both a child node and an entry in m_boards, and the two change together. Strokes are
 * converted into the newest board's coordinates before they are passed on. Erasing and clearing
 * remove layers, while copying rebuilds them one by one from another overlay.
 */
#include "Custom/OverlayGraphicsBoard.h"

#include "Custom/GraphicsBoard.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

using engine::Vec2;

OverlayGraphicsBoard* OverlayGraphicsBoard::Create(const std::string& nativeFile, const std::string& brushFile,
                                                   engine::Color4B colour) {
    auto* overlay = new OverlayGraphicsBoard();
    overlay->autorelease();
    return overlay->Init(nativeFile, brushFile, colour) ? overlay : nullptr;
}

bool OverlayGraphicsBoard::Init(const std::string& nativeFile, const std::string& brushFile, engine::Color4B colour) {
    // An overlay whose first picture is missing still takes later layers.
    ChangeGraphicsBoard(nativeFile, brushFile, colour);
    return true;
}

// On failure nothing changes: the previous layer stays the newest and m_currentNative keeps its
// old name.
GraphicsBoard* OverlayGraphicsBoard::ChangeGraphicsBoard(const std::string& nativeFile, const std::string& brushFile,
                                                         engine::Color4B colour) {
    GraphicsBoard* board = GraphicsBoard::Create(nativeFile, brushFile, GBM_STENCIL, colour);
    if (!board) {
        engine::log("%s function:%s line:%d", "Classes/Custom/OverlayGraphicsBoard", __func__, __LINE__);
        return nullptr;
    }
    addBoard(board);
    m_currentNative = nativeFile;
    return board;
}

// The empty layer becomes the newest at once, and m_currentNative is left alone; CopyFrom fills
// the layer and sets the name itself.
GraphicsBoard* OverlayGraphicsBoard::ChangeGraphicsBoardNull() {
    GraphicsBoard* board = GraphicsBoard::Create();
    addBoard(board);
    return board;
}

void OverlayGraphicsBoard::addBoard(GraphicsBoard* board) {
    addChild(board);
    m_boards.push_back(board);
}

GraphicsBoard* OverlayGraphicsBoard::getLatestGraphicsBoard() const {
    return m_boards.empty() ? nullptr : m_boards.back();
}

// Needs at least one board, which its callers check. It subtracts the lower-left corner of the
// picture as placed by the overlay's anchor: with a 200 by 100 picture, anchor 0.5 and position
// (300, 200), that corner is (200, 150), so (250, 180) becomes (50, 30). The board then subtracts
// its own position too.
Vec2 OverlayGraphicsBoard::toLatestBoard(Vec2 point) const {
    const engine::Sprite* native = m_boards.back()->native_sprite();
    const engine::Size size = native ? native->getContentSize() : engine::Size{};
    const Vec2 anchor = getAnchorPoint();
    return point - (getPosition() - Vec2{size.width * anchor.x, size.height * anchor.y});
}

void OverlayGraphicsBoard::SetBrush(engine::Sprite* sprite, engine::Color4B colour) {
    if (GraphicsBoard* board = getLatestGraphicsBoard()) {
        board->SetBrush(sprite, colour);
    }
}

void OverlayGraphicsBoard::SetEraser(engine::Sprite* sprite, bool fillFirst) {
    if (GraphicsBoard* board = getLatestGraphicsBoard()) {
        board->SetEraser(sprite, fillFirst);
    }
}

void OverlayGraphicsBoard::BrushClick(Vec2 point) {
    if (GraphicsBoard* board = getLatestGraphicsBoard()) {
        board->BrushClick(toLatestBoard(point));
    }
}

void OverlayGraphicsBoard::BrushMove(Vec2 from, Vec2 to) {
    if (GraphicsBoard* board = getLatestGraphicsBoard()) {
        board->BrushMove(toLatestBoard(from), toLatestBoard(to));
    }
}

// The older layers go first, since they would otherwise still show wherever the newest one is
// erased.
void OverlayGraphicsBoard::EraserMove(Vec2 from, Vec2 to) {
    if (m_boards.empty()) {
        return;
    }
    GraphicsBoard* latest = m_boards.back();
    for (GraphicsBoard* older : m_boards) {
        if (older != latest) {
            removeChild(older);
        }
    }
    // Replaced only after the loop, which is still walking the list while it removes children.
    m_boards.assign(1, latest);
    latest->BrushMove(toLatestBoard(from), toLatestBoard(to));
}

void OverlayGraphicsBoard::ClearGraphicsBoards() {
    for (GraphicsBoard* board : m_boards) {
        removeChild(board);
    }
    m_boards.clear();
    m_currentNative.clear();
}

void OverlayGraphicsBoard::ClearGraphicsBoardsSlowly() {
    for (GraphicsBoard* board : m_boards) {
        board->ClearRenderTextureSlowly(1.2f);
    }
    // The wait of 1.3 seconds outlasts the 1.2 second fade, so the layers are removed once they
    // have faded.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.3f), engine::CallFunc::create([this] { ClearGraphicsBoards(); })}));
}

void OverlayGraphicsBoard::CopyFrom(OverlayGraphicsBoard* other) {
    if (!other) {
        return;
    }
    ClearGraphicsBoards();
    // Copied from oldest to newest, so the drawing order is kept and the last copy is the one that
    // takes strokes.
    for (GraphicsBoard* board : other->m_boards) {
        ChangeGraphicsBoardNull()->CopyFrom(board);
    }
    m_currentNative = other->m_currentNative;
}
