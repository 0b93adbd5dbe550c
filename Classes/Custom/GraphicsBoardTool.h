#pragma once

#include "engine/core/RefCounted.h"

#include <vector>

namespace engine {
class Sprite;
} // namespace engine

class GraphicsBoard;

// Undo for one painting board: snapshots of its mask on a stack, the last of which can be put back
// exactly. Retains the board and the snapshots. Create() returns it autoreleased, or null without a board.
class GraphicsBoardTool : public engine::RefCounted {
public:
    [[nodiscard]] static GraphicsBoardTool* Create(GraphicsBoard* board);
    [[nodiscard]] bool Init(GraphicsBoard* board);

    void PushRender();
    // The mask returns to the newest snapshot, which leaves the stack (autoreleased); null when empty.
    engine::Sprite* PopRender();
    void ClearRenders(bool clearBoard);

    [[nodiscard]] const std::vector<engine::RefPtr<engine::Sprite>>& render_sprites() const { return m_renders; }

private:
    GraphicsBoardTool() = default;

    engine::RefPtr<GraphicsBoard> m_board;
    std::vector<engine::RefPtr<engine::Sprite>> m_renders;
};
