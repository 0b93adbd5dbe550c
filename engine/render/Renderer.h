#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ShaderProgram;
class ShaderState;
class Texture2D;

// One corner of a quad or a triangle as the renderer receives it.
struct TexturedVertex {
    Vec2 position;  // world space, y up: design points, or the target's pixels inside a render-texture pass
    Color4B color;  // premultiplied: r, g and b already multiplied by a
    float u = 0.0f; // texture coordinates; v = 0 is the texture's first row (the top of a picture)
    float v = 0.0f;
};

// How a draw is shaded and blended. Consecutive draws with equal states and textures share one draw call.
struct RenderState {
    const ShaderProgram* program = nullptr; // null: the standard program (textured, or coloured without texture)
    const ShaderState* uniforms = nullptr;  // per-node uniforms and further textures; null: none
    BlendFunc blend = BlendFunc::alphaPremultiplied();

    bool operator==(const RenderState& o) const {
        return program == o.program && uniforms == o.uniforms && blend == o.blend;
    }
    bool operator!=(const RenderState& o) const { return !(*this == o); }
};

// Where drawing goes: a framebuffer, the pixel rectangle of it that is drawn on, and the world area mapped
// onto that rectangle (design points for the screen, pixels for a render texture).
struct RenderTarget {
    unsigned int framebuffer = 0;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    Size area;
};

// The work a renderer has sent to GL since its counters were last reset; tests and benchmarks read it to see
// where a frame's time goes. A software rasteriser's time follows the pixels, blended ones most of all.
struct RenderWork {
    int drawCalls = 0;
    std::size_t triangles = 0;
    double pixels = 0.0;        // target pixels covered, overlaps counted again, before any clip
    double blendedPixels = 0.0; // of those, the ones drawn with blending, which reads the target too
    int blendChanges = 0;       // blending switched on or off, or its function changed
};

// Collects quads and triangles in drawing order and sends them to GL in as few draw calls as it can: draws
// that share texture, program, uniforms and blend function go out together, and the standard program binds
// several textures at once, so a texture change alone costs no draw call. Where the textures come in long
// runs (as sprite sheets make them), each run is drawn with the one-texture program instead, which samples
// one texture per pixel instead of choosing among several; so is a batch whose runs cover large areas, as a
// full-screen background does. Plain opaque colour is drawn without blending,
// which gives the same pixels without reading the target. Drawing order is always kept.
// Everything handed to it must stay alive until the next flush(), which every target change, clip change,
// clear and the end of a frame does. One renderer per GL context; owned by the View. Main thread only.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of the open view, or null while there is none.
    [[nodiscard]] static Renderer* current();

    // Corners in the order bottom-left, bottom-right, top-right, top-left. A null texture draws plain colour.
    void drawQuad(const Texture2D* texture, const RenderState& state, const TexturedVertex quad[4]);
    // Triangle list; indices point into `vertices`.
    void drawTriangles(const Texture2D* texture, const RenderState& state, const TexturedVertex* vertices,
                       std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount);
    // Sends everything collected so far.
    void flush();

    // Clears the colour of the whole current target, ignoring clips; the colour is written as given. Depth and
    // stencil are left alone: nothing draws with them, and clearing them would cost a pass over the target.
    void clear(Color4F color);

    // Restricts drawing to a world rectangle, intersected with any enclosing clip. Pairs must nest.
    void pushClip(const Rect& worldRect);
    void popClip();

    // Draws go to `target` until the matching popTarget(); used by the view and by render textures.
    void pushTarget(const RenderTarget& target);
    void popTarget();
    [[nodiscard]] const RenderTarget& getTarget() const;

    // GL draw calls issued since the last reset; tests and benchmarks read it.
    [[nodiscard]] int getDrawCallCount() const { return m_work.drawCalls; }
    [[nodiscard]] const RenderWork& getWork() const { return m_work; }
    // Resets every counter of getWork().
    void resetDrawCallCount() { m_work = {}; }

private:
    // Textures the standard program can bind at once; each vertex carries the slot of its own.
    static constexpr int MaxTextureSlots = 4;

    struct Vertex {
        float x, y;
        Color4B color;
        float u, v;
        float textureSlot;
    };
    // Consecutive indices of a batch that use the same texture slot.
    struct Run {
        std::size_t firstIndex;
        std::size_t indexCount;
        float textureSlot;
    };
    struct Batch {
        RenderState state;
        const Texture2D* textures[MaxTextureSlots] = {};
        bool nearest[MaxTextureSlots] = {}; // the slot's texture is drawn texel for pixel, with nearest filtering
        int textureCount = 0;
        bool textured = false;
        bool opaque = false; // the standard program, plain colour or opaque textures, every vertex fully opaque
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        std::size_t firstRun = 0;
        std::size_t runCount = 0;
        float area = 0.0f; // covered by its draws, overlaps counted again
    };
    struct TargetEntry {
        RenderTarget target;
        std::size_t firstClip; // clips pushed before this target belong to an outer one
    };

    // Makes room for a draw in the last batch or starts a new one; returns the texture's slot.
    float reserve(const Texture2D* texture, const RenderState& state, std::size_t vertexCount, bool nearest = false);
    // Records that the indices about to be appended use `slot`.
    void extendRun(Batch& batch, float slot, std::size_t indexCount);
    // Appends a draw's vertices to the last batch, noting whether they are all opaque.
    void appendVertices(Batch& batch, const TexturedVertex* vertices, std::size_t count, float slot);
    void drawBatch(const Batch& batch);
    // Binds a program for the batch's vertices unless it is bound already.
    void useProgram(const ShaderProgram& program, const Batch& batch);
    void bindTexture(int unit, const Texture2D* texture, bool nearest);
    void drawIndices(std::size_t firstIndex, std::size_t indexCount);
    void applyTarget();
    void applyClip();

    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::vector<Batch> m_batches;
    std::vector<Run> m_runs;
    std::vector<TargetEntry> m_targets;
    std::vector<Rect> m_clips;
    RefPtr<ShaderProgram> m_textured;
    RefPtr<ShaderProgram> m_multiTextured;
    RefPtr<ShaderProgram> m_colored;
    unsigned int m_vertexBuffer = 0;
    unsigned int m_indexBuffer = 0;
    RenderWork m_work;
    std::size_t m_waitingIndices = 0; // drawn since GL was last told to start
    // GL state set during the current flush, so that equal batches in a row do not set it again.
    const ShaderProgram* m_boundProgram = nullptr;
    std::size_t m_boundFirstVertex = 0;
    unsigned int m_boundTextures[MaxTextureSlots] = {};
    BlendFunc m_boundBlend;
    bool m_blending = true;
};

} // namespace engine
