#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
} // namespace engine

class GraphicsBoard;

// A stack of painting boards, one per colour picture chosen, oldest first and drawn below the newer ones;
// brushes paint on the newest. Its boards are its children. Points are in the parent's space, like a single
// board's. Create() returns it autoreleased.
class OverlayGraphicsBoard : public engine::Node {
public:
    [[nodiscard]] static OverlayGraphicsBoard* Create(const std::string& nativeFile, const std::string& brushFile,
                                                      engine::Color4B colour);
    [[nodiscard]] bool Init(const std::string& nativeFile, const std::string& brushFile, engine::Color4B colour);

    // A new GBM_STENCIL layer on top; null (with an assertion line, nothing added) when it cannot be made.
    GraphicsBoard* ChangeGraphicsBoard(const std::string& nativeFile, const std::string& brushFile,
                                       engine::Color4B colour);
    // An empty layer on top, to be filled by CopyFrom.
    GraphicsBoard* ChangeGraphicsBoardNull();
    [[nodiscard]] bool IsCurrentNative(const std::string& name) const { return name == m_currentNative; }
    // Null while there is no layer.
    [[nodiscard]] GraphicsBoard* getLatestGraphicsBoard() const;

    // These act on the newest layer; without one they do nothing.
    void SetBrush(engine::Sprite* sprite, engine::Color4B colour);
    void SetEraser(engine::Sprite* sprite, bool fillFirst);
    void BrushClick(engine::Vec2 point);
    void BrushMove(engine::Vec2 from, engine::Vec2 to);
    // Drops every layer but the newest, then strokes on it with its brush (the eraser).
    void EraserMove(engine::Vec2 from, engine::Vec2 to);

    void ClearGraphicsBoards();
    // Fades every layer out over 1.2 s, then drops them all.
    void ClearGraphicsBoardsSlowly();
    // The layers become copies of the other's; null is ignored.
    void CopyFrom(OverlayGraphicsBoard* other);

private:
    OverlayGraphicsBoard() = default;

    // From the overlay's parent space into that of the newest layer.
    [[nodiscard]] engine::Vec2 toLatestBoard(engine::Vec2 point) const;
    void addBoard(GraphicsBoard* board);

    std::vector<GraphicsBoard*> m_boards; // children of the overlay, which retains them
    std::string m_currentNative;
};
