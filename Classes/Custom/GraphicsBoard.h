#pragma once

#include "Custom/EGraphicsBoardMode.h"

#include "engine/core/Color.h"
#include "engine/core/RefCounted.h"
#include "engine/scene/Node.h"

#include <deque>
#include <string>

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

// A node that shows its native picture only where the player has painted. Where paint lies is kept in the
// mask, an RGBA render texture of the picture's size, which the mode's shader reads as "u_texture1". A brush
// stamps the brush picture into the mask along a stroke; an eraser stamps with a blend that removes mask
// alpha. Points are design points in the parent's space; minus the board's position they are measured from
// the native picture's lower-left corner, y up, and the mask keeps picture row r (from the top) in its
// texture row r. Create() returns an autoreleased board, or null when its pictures cannot be had.
class GraphicsBoard : public engine::Node {
public:
    // An empty board (no pictures, no mask), only good as the target of CopyFrom.
    [[nodiscard]] static GraphicsBoard* Create();
    [[nodiscard]] static GraphicsBoard* Create(const std::string& nativeFile, const std::string& brushFile,
                                               EGraphicsBoardMode mode, engine::Color4B colour);
    // The native picture is a rectangle of opaque black; mode GBM_COLOR.
    [[nodiscard]] static GraphicsBoard* Create(const engine::Rect& rect, const std::string& brushFile,
                                               engine::Color4B colour);

    [[nodiscard]] bool InitWithFile(const std::string& nativeFile, const std::string& brushFile,
                                    EGraphicsBoardMode mode, engine::Color4B colour);
    [[nodiscard]] bool InitWithFile(engine::Sprite* nativeSprite, engine::Sprite* brushSprite, EGraphicsBoardMode mode,
                                    engine::Color4B colour);
    [[nodiscard]] bool InitWithFile(const engine::Rect& rect, const std::string& brushFile, engine::Color4B colour);

    // Gives the native picture the program of a mode 0 … 4, with the mask as "u_texture1".
    void SetShader(EGraphicsBoardMode mode);
    // A null sprite keeps the current brush and only re-colours it; colour.a is its opacity.
    void SetBrush(engine::Sprite* sprite, engine::Color4B colour);
    // Stamps then multiply the mask by (1 − stamp alpha). fillFirst covers the whole mask first, so that
    // erasing reveals what lies under the picture.
    void SetEraser(engine::Sprite* sprite, bool fillFirst);

    // One stamp per unit of distance from `from`, the end point excluded (the next stroke starts there); at
    // most 200 stamps, spread evenly over a longer stroke.
    void BrushMove(engine::Vec2 from, engine::Vec2 to);
    void BrushClick(engine::Vec2 point);
    // Long strokes, and every stroke while others wait, are cut into pieces of at most 200 units painted
    // one a frame in the order they came.
    void BrushMoveIntelligent(engine::Vec2 from, engine::Vec2 to);
    void BrushMoveIntelligentUpdate(float dt);
    [[nodiscard]] bool IsBrushIntelligentDone() const { return m_segments.empty(); }

    void ClearRenderTexture();
    // Multiplies the mask under a centred disc by a level falling from 1 to 0 over `duration` seconds; no
    // time (0 or less) empties the disc on the first frame.
    void ClearRenderTextureSlowly(float duration);
    void ClearRenderScheduleCallback(float dt);

    // The mask becomes the sprite's picture, drawn upright and unblended (a snapshot read back flipped).
    void ReplaceDisplay(engine::Sprite* sprite);
    // This board becomes a copy of `other`: its pictures, an exact copy of its mask and its mode.
    void CopyFrom(GraphicsBoard* other);
    // Writes the mask as "/cc.png" into the user data folder.
    void SaveBlendTex();

    // Called around every stamping pass, inside the open mask.
    virtual void renderBrushBefore() {}
    virtual void renderBrushAfter() {}
    // Draws a sprite flipped at a local point into the open mask.
    void renderBrush(engine::Sprite* sprite, engine::Vec2 point);

    // Rebuilds the program once the graphics context is back; the owner subscribes these.
    void listenBackToForeground(engine::RefCounted* sender);
    void listenEnterToBackground(engine::RefCounted* sender);

    // The native picture takes the same anchor point.
    void setAnchorPoint(engine::Vec2 anchorPoint) override;

    [[nodiscard]] engine::Sprite* native_sprite() const { return m_native; }
    [[nodiscard]] engine::Sprite* graphics_sprite() const { return m_brush.get(); }
    [[nodiscard]] engine::RenderTexture* render_texture() const { return m_mask.get(); }
    // The size of the mask's own sprite; zero (with an assertion line) without a mask.
    [[nodiscard]] engine::Size graphics_board_size() const;

protected:
    GraphicsBoard();
    ~GraphicsBoard() override;

private:
    struct Segment {
        engine::Vec2 from;
        engine::Vec2 to;
    };

    // False, with an assertion line naming the caller, when the board lacks its mask or brush.
    [[nodiscard]] bool canPaint(const char* function, int line) const;
    // A non-null sprite becomes the brush; false, with an assertion line, when there is still none.
    [[nodiscard]] bool takeBrush(engine::Sprite* sprite, const char* function, int line);
    [[nodiscard]] bool createMask();
    void addNative(engine::Sprite* sprite);
    // The stamp takes the brush's picture, colour, opacity, blend and scale.
    void prepareStamp();

    engine::Sprite* m_native = nullptr; // a child of the board
    engine::RefPtr<engine::Sprite> m_brush;
    engine::RefPtr<engine::RenderTexture> m_mask;
    // One sprite re-placed for every stamp: its quads are copied as they are drawn, so a stroke needs no
    // sprite per stamp and still goes out as one draw call.
    engine::RefPtr<engine::Sprite> m_stamp;
    float m_clearLevel = 1.0f;
    float m_clearDuration = 0.5f;
    std::deque<Segment> m_segments;
    EGraphicsBoardMode m_mode = GBM_NONE;
};
