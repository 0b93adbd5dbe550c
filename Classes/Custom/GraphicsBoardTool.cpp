/*
 * Keeps earlier states of one board's mask as sprites on a stack. PushRender reads the mask back
 * into a new texture, so later strokes cannot alter a snapshot, and PopRender has the board draw
 * the newest one over its mask.
 */
#include "Custom/GraphicsBoardTool.h"

#include "Custom/GraphicsBoard.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace {

// The board's own form of assertion line, naming the operation that could not run.
void logAssertion(const char* function, int line) {
    engine::log("%s function:%s line:%d", "Classes/Custom/GraphicsBoardTool", function, line);
}

} // namespace

GraphicsBoardTool* GraphicsBoardTool::Create(GraphicsBoard* board) {
    auto* tool = new GraphicsBoardTool();
    tool->autorelease();
    return tool->Init(board) ? tool : nullptr;
}

bool GraphicsBoardTool::Init(GraphicsBoard* board) {
    // Snapshots belong to the board they were taken from, so a change of board drops them.
    m_renders.clear();
    m_board = board;
    return board != nullptr;
}

void GraphicsBoardTool::PushRender() {
    engine::RenderTexture* mask = m_board ? m_board->render_texture() : nullptr;
    if (!mask) {
        logAssertion(__func__, __LINE__);
        return;
    }
    // Read back flipped; ReplaceDisplay draws it upright, which undoes the flip.
    if (engine::Sprite* snapshot = engine::Sprite::createWithTexture(engine::Texture2D::create(mask->newImage()))) {
        m_renders.emplace_back(snapshot);
    }
}

engine::Sprite* GraphicsBoardTool::PopRender() {
    if (m_renders.empty()) {
        return nullptr;
    }
    engine::Sprite* sprite = m_renders.back().get();
    // m_board is set here: a snapshot exists only if PushRender found a board, and Init empties
    // the stack.
    m_board->ReplaceDisplay(sprite);
    // Held across pop_back, which drops the stack's reference; autorelease then gives this one up
    // later, so the caller receives a live sprite.
    sprite->retain();
    m_renders.pop_back();
    sprite->autorelease();
    return sprite;
}

void GraphicsBoardTool::ClearRenders(bool clearBoard) {
    m_renders.clear();
    if (!clearBoard) {
        return;
    }
    if (!m_board) {
        logAssertion(__func__, __LINE__);
        return;
    }
    m_board->ClearRenderTexture();
}
