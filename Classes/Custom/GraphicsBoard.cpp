/*
 * Keeps a picture and an off-screen mask of the same size, and changes how the picture looks by
 * drawing into the mask, which the picture's shader samples. Set-up adds the picture, then the
 * brush, then the mask and last the shader, because the mask takes its size from the picture and
 * the shader needs both. A stroke checks the board, refreshes one reusable stamp sprite from the
 * brush and draws it between begin() and end() of the mask. Long strokes wait in a queue that a
 * scheduled callback empties piece by piece. Clearing, fading, restoring and copying all work on
 * that same mask.
 */
#include "Custom/GraphicsBoard.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderState.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using engine::BlendFunc;
using engine::Color4B;
using engine::Color4F;
using engine::RenderTexture;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* SourcePath = "Classes/Custom/GraphicsBoard";
constexpr Color4F Empty{0.0f, 0.0f, 0.0f, 0.0f};
// Used twice: as the longest piece put in the queue and as the most stamps BrushMove draws, so a
// full piece still gets one stamp per unit. Changing it changes both.
constexpr float SegmentLength = 200.0f;
constexpr int DiscSegments = 64;

void logAssertion(const char* function, int line) {
    engine::log("%s function:%s line:%d", SourcePath, function, line);
}

struct ShaderFiles {
    const char* vertex;
    const char* fragment;
};

// Null for modes without a program of their own.
const ShaderFiles* shaderFilesOf(EGraphicsBoardMode mode) {
    // Indexed by the mode's value, so the rows must stay in the order of the modes 0 to 4.
    static const ShaderFiles files[] = {
        {"res/Shaders/GraphicsBoard_Color.vsh", "res/Shaders/GraphicsBoard_Color.fsh"},
        {"res/Shaders/GraphicsBoard_ColorWithPalette.vsh", "res/Shaders/GraphicsBoard_ColorWithPalette.fsh"},
        {"res/Shaders/GraphicsBoard_ColorWithStencil.vsh", "res/Shaders/GraphicsBoard_ColorWithStencil.fsh"},
        {"res/Shaders/GraphicsBoard_Stencil.vsh", "res/Shaders/GraphicsBoard_Stencil.fsh"},
        {"res/Shaders/GraphicsBoard_EraserWithPalette.vsh", "res/Shaders/GraphicsBoard_EraserWithPalette.fsh"},
    };
    // GBM_NONE (-1) and GBM_OVERLAY (5) fall outside the table and give null.
    return mode >= GBM_COLOR && mode <= GBM_ERASER_WITH_PALETTE ? &files[mode] : nullptr;
}

// A filled disc of one colour as a triangle fan around its centre.
void drawDisc(engine::Renderer& renderer, Vec2 centre, float radius, Color4B colour, BlendFunc blend) {
    std::vector<engine::TexturedVertex> vertices(DiscSegments + 1);
    std::vector<uint16_t> indices;
    indices.reserve(DiscSegments * 3);
    vertices[0].position = centre;
    vertices[0].color = colour;
    for (int i = 0; i < DiscSegments; ++i) {
        const float angle = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / DiscSegments;
        vertices[i + 1].position = centre + Vec2{std::cos(angle), std::sin(angle)} * radius;
        vertices[i + 1].color = colour;
        // The modulo closes the fan: for i = 63 the triangle is 0, 64 and 64 % 64 + 1 = 1, back at
        // the first rim vertex.
        indices.insert(indices.end(),
                       {0, static_cast<uint16_t>(i + 1), static_cast<uint16_t>((i + 1) % DiscSegments + 1)});
    }
    engine::RenderState state;
    state.blend = blend;
    renderer.drawTriangles(nullptr, state, vertices.data(), vertices.size(), indices.data(), indices.size());
}

} // namespace

GraphicsBoard* GraphicsBoard::Create() {
    auto* board = new GraphicsBoard();
    board->autorelease();
    return board;
}

GraphicsBoard* GraphicsBoard::Create(const std::string& nativeFile, const std::string& brushFile,
                                     EGraphicsBoardMode mode, Color4B colour) {
    auto* board = new GraphicsBoard();
    // Autoreleased before it is initialised, so a board whose set-up fails needs no release here:
    // the pool drops it and the caller just gets null.
    board->autorelease();
    return board->InitWithFile(nativeFile, brushFile, mode, colour) ? board : nullptr;
}

GraphicsBoard* GraphicsBoard::Create(const engine::Rect& rect, const std::string& brushFile, Color4B colour) {
    auto* board = new GraphicsBoard();
    board->autorelease();
    return board->InitWithFile(rect, brushFile, colour) ? board : nullptr;
}

GraphicsBoard::GraphicsBoard() = default;

GraphicsBoard::~GraphicsBoard() = default;

bool GraphicsBoard::InitWithFile(const std::string& nativeFile, const std::string& brushFile, EGraphicsBoardMode mode,
                                 Color4B colour) {
    // The board's programs read the mask at the picture's texture coordinates: the texture must be whole.
    // It is the board's own, not the cache's: only the board draws it, and on the software renderer a
    // texture the cache kept from an earlier visit drew the next visit's boards about a third slower
    // (frame-makeup, 0.58 against 0.41).
    const engine::Image image = engine::Image::load(nativeFile);
    // An unreadable picture becomes a null texture and then a null sprite, which the sprite
    // overload turns into false.
    engine::Texture2D* texture = image.isEmpty() ? nullptr : engine::Texture2D::create(image);
    return InitWithFile(texture ? Sprite::createWithTexture(texture) : nullptr, Sprite::create(brushFile), mode,
                        colour);
}

// The other two overloads end here. A mode without a program does not make it fail: SetShader only
// logs, and the picture keeps the program it has.
bool GraphicsBoard::InitWithFile(Sprite* nativeSprite, Sprite* brushSprite, EGraphicsBoardMode mode, Color4B colour) {
    m_mode = mode;
    // A board without its brush could never be painted, so it fails like one without its picture.
    if (!nativeSprite || !brushSprite) {
        return false;
    }
    addNative(nativeSprite);
    brushSprite->setAnchorPoint({0.5f, 0.5f});
    brushSprite->setPosition(0.0f, 0.0f);
    SetBrush(brushSprite, colour);
    if (!createMask()) {
        return false;
    }
    SetShader(mode);
    return true;
}

// Only the size of the rectangle counts, cut to whole pixels; its origin is not used.
bool GraphicsBoard::InitWithFile(const engine::Rect& rect, const std::string& brushFile, Color4B colour) {
    RenderTexture* picture =
        RenderTexture::create(static_cast<int>(rect.size.width), static_cast<int>(rect.size.height));
    if (!picture) {
        return false;
    }
    picture->clear({0.0f, 0.0f, 0.0f, 1.0f});
    return InitWithFile(Sprite::createWithTexture(picture->getTexture()), Sprite::create(brushFile), GBM_COLOR, colour);
}

bool GraphicsBoard::createMask() {
    const Size size = m_native->getContentSize();
    m_mask = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!m_mask) {
        return false;
    }
    // Alpha 0 everywhere means that nothing is painted yet.
    m_mask->clear(Empty);
    return true;
}

void GraphicsBoard::addNative(Sprite* sprite) {
    m_native = sprite;
    m_native->setBlendFunc(BlendFunc::alphaPremultiplied());
    addChild(m_native);
}

// Does not store the mode; the callers here set m_mode themselves, and listenBackToForeground
// relies on that value. It binds the texture of the current mask, so it has to run after
// createMask.
void GraphicsBoard::SetShader(EGraphicsBoardMode mode) {
    const ShaderFiles* files = shaderFilesOf(mode);
    if (!files || !m_native || !m_mask) {
        logAssertion(__func__, __LINE__);
        return;
    }
    engine::ShaderProgram* program = engine::ShaderCache::instance().load(files->vertex, files->fragment);
    if (!program) {
        return; // the compiler's reason is logged; the picture keeps the standard program
    }
    engine::ShaderState* state = engine::ShaderState::create(program);
    state->setTexture("u_texture1", m_mask->getTexture());
    m_native->setShaderState(state);
}

// The function name and line are the caller's, so the log names the operation that was asked for
// and not this helper.
bool GraphicsBoard::takeBrush(Sprite* sprite, const char* function, int line) {
    if (sprite) {
        m_brush = sprite;
    }
    if (!m_brush) {
        logAssertion(function, line);
        return false;
    }
    return true;
}

void GraphicsBoard::SetBrush(Sprite* sprite, Color4B colour) {
    if (!takeBrush(sprite, __func__, __LINE__)) {
        return;
    }
    // Set on every call, so SetBrush with a null sprite also turns an eraser back into a brush.
    m_brush->setBlendFunc(BlendFunc::alphaPremultiplied());
    m_brush->setColor({colour.r, colour.g, colour.b});
    m_brush->setOpacity(colour.a);
}

void GraphicsBoard::SetEraser(Sprite* sprite, bool fillFirst) {
    if (!takeBrush(sprite, __func__, __LINE__)) {
        return;
    }
    // The source adds nothing and the mask keeps 1 − stamp alpha: a stamp alpha of 51 (0.2) takes
    // a mask alpha of 200 down to 160. Colour and opacity stay as the last SetBrush left them, so
    // a half-transparent brush makes an equally weak eraser.
    m_brush->setBlendFunc({BlendFunc::Zero, BlendFunc::OneMinusSrcAlpha});
    if (fillFirst && m_mask) {
        m_mask->clear({0.0f, 0.0f, 0.0f, 1.0f});
    }
}

// The sprite frame is checked as well because prepareStamp builds the stamp from it.
bool GraphicsBoard::canPaint(const char* function, int line) const {
    if (!m_mask || !m_brush || !m_brush->getSpriteFrame()) {
        logAssertion(function, line);
        return false;
    }
    return true;
}

// A new sprite is made only when the brush's frame has changed. The other properties can change
// without a new frame, so they are copied before every stroke; the brush's rotation and anchor are
// not carried over.
void GraphicsBoard::prepareStamp() {
    if (!m_stamp || m_stamp->getSpriteFrame() != m_brush->getSpriteFrame()) {
        m_stamp = Sprite::createWithSpriteFrame(m_brush->getSpriteFrame());
    }
    m_stamp->setColor(m_brush->getColor());
    m_stamp->setOpacity(m_brush->getOpacity());
    m_stamp->setBlendFunc(m_brush->getBlendFunc());
    m_stamp->setScale(m_brush->getScaleX(), m_brush->getScaleY());
}

void GraphicsBoard::renderBrush(Sprite* sprite, Vec2 point) {
    // Points count y upwards while the mask is drawn with picture rows from the top, so y is
    // mirrored: in a mask 300 high, y = 100 is drawn at 200. The sprite is flipped to match.
    sprite->setPosition(point.x, static_cast<float>(m_mask->getHeight()) - point.y);
    if (!sprite->isFlippedY()) {
        sprite->setFlippedY(true); // once: flipping rebuilds the sprite's quad
    }
    m_mask->draw(*sprite);
}

void GraphicsBoard::BrushMove(Vec2 from, Vec2 to) {
    if (!canPaint(__func__, __LINE__)) {
        return;
    }
    // Subtracting the board's position turns points of the parent's space into points of the
    // picture.
    const Vec2 origin = getPosition();
    m_mask->begin();
    renderBrushBefore();
    const float distance = from.distance(to);
    // Above 1 the count is at least 1, so the division below cannot be by zero. A distance of 50.7
    // gives 50 stamps, and one of 500 gives 200 stamps 2.5 units apart. A shorter stroke stamps
    // nothing, though both hooks still run.
    if (distance > 1.0f) {
        // Capped as a piece of the budgeted stroke is: a stray length must not become millions of stamps.
        const int count = static_cast<int>(std::min(distance, SegmentLength));
        prepareStamp();
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            renderBrush(m_stamp.get(), from - origin + (to - from) * t);
        }
    }
    renderBrushAfter();
    m_mask->end();
}

// Stamps once without looking at any distance, so a tap leaves a mark where BrushMove with two
// equal points would not.
void GraphicsBoard::BrushClick(Vec2 point) {
    if (!canPaint(__func__, __LINE__)) {
        return;
    }
    m_mask->begin();
    renderBrushBefore();
    prepareStamp();
    renderBrush(m_stamp.get(), point - getPosition());
    renderBrushAfter();
    m_mask->end();
}

void GraphicsBoard::BrushMoveIntelligent(Vec2 from, Vec2 to) {
    if (!canPaint(__func__, __LINE__)) {
        return;
    }
    float distance = from.distance(to);
    if (distance < 1.0f) {
        return;
    }
    // A short stroke is painted at once only while nothing waits; otherwise it joins the queue, so
    // that strokes reach the mask in the order they were made.
    if (m_segments.empty() && distance <= SegmentLength) {
        BrushMove(from, to);
        return;
    }
    Vec2 start = from;
    while (distance > SegmentLength) {
        // The fraction is taken of what is left, not of the whole stroke. For 450 units it is
        // 200/450, then 200/250, and the last 50 units are queued after the loop.
        const Vec2 end = start + (to - start) * (SegmentLength / distance);
        m_segments.push_back({start, end});
        start = end;
        distance -= SegmentLength;
    }
    if (distance > 0.0f) {
        m_segments.push_back({start, to});
    }
    // The callback is added once and stays scheduled when the queue runs empty; it then returns at
    // once until new pieces arrive.
    if (!isScheduled("BrushMoveIntelligentUpdate")) {
        schedule([this](float dt) { BrushMoveIntelligentUpdate(dt); }, "BrushMoveIntelligentUpdate");
    }
}

void GraphicsBoard::BrushMoveIntelligentUpdate(float) {
    if (m_segments.empty()) {
        return;
    }
    // Pieces hold points in the parent's space, and BrushMove subtracts the position when it
    // paints, so a board that moved meanwhile is painted relative to its new place.
    const Segment segment = m_segments.front();
    m_segments.pop_front();
    BrushMove(segment.from, segment.to);
}

void GraphicsBoard::ClearRenderTexture() {
    if (m_mask) {
        m_mask->clear(Empty);
    }
}

void GraphicsBoard::ClearRenderTextureSlowly(float duration) {
    if (!m_mask) {
        return;
    }
    m_clearDuration = duration;
    m_clearLevel = 1.0f;
    schedule([this](float dt) { ClearRenderScheduleCallback(dt); }, "ClearRenderScheduleCallback");
}

// Each frame multiplies what the frame before left, so the paint fades faster than the level. With
// a duration of 0.5 and steps of 0.1 the levels 0.8, 0.6 and 0.4 leave 0.8, 0.48 and 0.192 of the
// mask.
void GraphicsBoard::ClearRenderScheduleCallback(float dt) {
    if (m_mask) {
        m_clearLevel = m_clearDuration > 0.0f ? m_clearLevel - dt / m_clearDuration : 0.0f;
        const Size size = m_mask->getSprite()->getContentSize();
        // The last step can take the level below 0, so it is clamped before it becomes a byte.
        const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(m_clearLevel, 0.0f, 1.0f) * 255.0f));
        m_mask->begin();
        // The radius is half the longer side: a 400 by 300 mask gets a disc of radius 200, and its
        // corners, 250 from the centre, are not faded.
        drawDisc(m_mask->getRenderer(), {size.width / 2.0f, size.height / 2.0f},
                 std::max(size.width, size.height) * 0.5f, {0, 0, 0, alpha}, {BlendFunc::Zero, BlendFunc::SrcAlpha});
        m_mask->end();
    }
    if (m_clearLevel <= 0.0f) {
        unschedule("ClearRenderScheduleCallback");
    }
}

// Changes the sprite's own anchor, position and blend on the way, since it is drawn centred on the
// mask.
void GraphicsBoard::ReplaceDisplay(Sprite* sprite) {
    if (!m_mask || !sprite) {
        logAssertion(__func__, __LINE__);
        return;
    }
    const Size size = m_mask->getSprite()->getContentSize();
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(size.width / 2.0f, size.height / 2.0f);
    // Over a mask just cleared to zero this gives source + 0 × alpha, so colour and alpha arrive
    // exactly as they are in the sprite.
    sprite->setBlendFunc({BlendFunc::One, BlendFunc::SrcAlpha});
    m_mask->beginWithClear(Empty);
    m_mask->draw(*sprite);
    m_mask->end();
}

// Works on an empty board and on a complete one: missing parts are created, present ones reused.
// The picture comes first because createMask reads its size.
void GraphicsBoard::CopyFrom(GraphicsBoard* other) {
    if (!other || !other->m_native || !other->m_brush || !other->m_mask) {
        logAssertion(__func__, __LINE__);
        return;
    }
    if (m_native) {
        m_native->setTexture(other->m_native->getTexture());
    } else {
        addNative(Sprite::createWithTexture(other->m_native->getTexture()));
    }
    // A brush already here keeps its colour, opacity and blend and takes only the texture; a new
    // one starts as opaque white.
    if (m_brush) {
        m_brush->setTexture(other->m_brush->getTexture());
    } else {
        Sprite* brush = Sprite::createWithTexture(other->m_brush->getTexture());
        brush->setAnchorPoint({0.5f, 0.5f});
        brush->setPosition(0.0f, 0.0f);
        SetBrush(brush, {255, 255, 255, 255});
    }
    if (m_mask) {
        m_mask->clear(Empty);
    } else if (!createMask()) {
        return;
    }
    m_native->setAnchorPoint(other->m_native->getAnchorPoint());

    // The other mask's sprite shows it upright; drawn flipped it lands row for row.
    Sprite* copy = Sprite::createWithTexture(other->m_mask->getTexture());
    const Size size = m_mask->getSprite()->getContentSize();
    copy->setPosition(size.width / 2.0f, size.height / 2.0f);
    copy->setFlippedY(true);
    m_mask->begin();
    // The paint is copied, not shared: each board keeps its own mask, so later strokes on one do
    // not show on the other.
    m_mask->draw(*copy);
    m_mask->end();

    // Stored before the shader is set, so that a later return to the foreground rebuilds the
    // copied mode.
    m_mode = other->m_mode;
    SetShader(m_mode);
}

void GraphicsBoard::SaveBlendTex() {
    if (m_mask) {
        // A failed write is logged by the render texture; nothing waits for the file.
        static_cast<void>(m_mask->saveToFile(engine::FileSystem::instance().userDataDir() + "/cc.png"));
    }
}

void GraphicsBoard::listenBackToForeground(engine::RefCounted*) {
    SetShader(m_mode);
}

void GraphicsBoard::listenEnterToBackground(engine::RefCounted*) {}

void GraphicsBoard::setAnchorPoint(Vec2 anchorPoint) {
    Node::setAnchorPoint(anchorPoint);
    // An empty board has no picture yet; CopyFrom later gives it the anchor of the other board's
    // picture.
    if (m_native) {
        m_native->setAnchorPoint(anchorPoint);
    }
}

Size GraphicsBoard::graphics_board_size() const {
    if (!m_mask) {
        logAssertion(__func__, __LINE__);
        return {};
    }
    return m_mask->getSprite()->getContentSize();
}
