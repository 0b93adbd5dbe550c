#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderState.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

Renderer* g_current = nullptr;

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Indices are 16 bits, so one batch holds at most this many vertices.
constexpr std::size_t MaxBatchVertices = 65536;
// A batch of several textures whose runs of one texture average this many indices (16 quads) or more is
// drawn run by run: a draw call then costs less than choosing the texture in every pixel.
constexpr std::size_t LongRunIndices = 96;
// Runs that cover this many square points (a 64 × 64 square) or more on average are drawn run by run as well.
constexpr float LargeRunArea = 4096.0f;
// Once draw calls of this many indices (1024 quads) are waiting, GL is told to start on them: a software
// rasteriser shades them on its own threads while the next draw calls are still being prepared.
constexpr std::size_t StartIndices = 6144;

// A quad at least this large (in pixels of the target) that shows its texture texel for pixel is drawn with
// nearest filtering; smaller ones are not worth a change of the texture's filtering.
constexpr float NearestArea = 4096.0f;

// Whether a quad shows its texture texel for pixel of the target: axis-aligned, neither stretched nor turned
// against its texture, its first corner on a pixel corner and a texel corner. Every pixel centre then samples a
// texel centre, where linear and nearest filtering give the same colour.
bool texelForPixel(const Texture2D& texture, const TexturedVertex quad[4], const RenderTarget& target) {
    const Vec2 p0 = quad[0].position, p1 = quad[1].position, p2 = quad[2].position, p3 = quad[3].position;
    if (p0.y != p1.y || p2.y != p3.y || p0.x != p3.x || p1.x != p2.x || quad[0].u != quad[3].u ||
        quad[1].u != quad[2].u || quad[0].v != quad[1].v || quad[2].v != quad[3].v) {
        return false;
    }
    constexpr float Tolerance = 1e-3f;
    const auto whole = [](float value) { return std::fabs(value - std::round(value)) < Tolerance; };
    const auto sameLength = [](float a, float b) { return std::fabs(std::fabs(a) - std::fabs(b)) < Tolerance; };
    const float sx = static_cast<float>(target.viewportWidth) / target.area.width;
    const float sy = static_cast<float>(target.viewportHeight) / target.area.height;
    const auto w = static_cast<float>(texture.getPixelsWide());
    const auto h = static_cast<float>(texture.getPixelsHigh());
    const float width = (p1.x - p0.x) * sx;
    const float height = (p3.y - p0.y) * sy;
    return whole(p0.x * sx) && whole(p0.y * sy) && whole(quad[0].u * w) && whole(quad[0].v * h) &&
           sameLength(width, (quad[1].u - quad[0].u) * w) && sameLength(height, (quad[3].v - quad[0].v) * h) &&
           std::fabs(width * height) >= NearestArea;
}

// A draw of the standard program whose every vertex colour is zero leaves the target as it is under a blend
// function that scales the source by one or its alpha and keeps the target where the source is clear: the
// standard programs multiply the texel by that colour. A clear layer laid to catch touches then costs nothing.
bool addsNothing(const RenderState& state, const TexturedVertex* vertices, std::size_t count) {
    const BlendFunc blend = state.blend;
    if (state.program || state.uniforms || (blend.src != BlendFunc::One && blend.src != BlendFunc::SrcAlpha) ||
        (blend.dst != BlendFunc::OneMinusSrcAlpha && blend.dst != BlendFunc::One)) {
        return false;
    }
    return std::all_of(vertices, vertices + count, [](const TexturedVertex& vertex) {
        return vertex.color == Color4B{0, 0, 0, 0};
    });
}

} // namespace

Renderer::Renderer()
    : m_textured(ShaderCache::instance().getStandard(StandardProgram::Textured)),
      m_multiTextured(ShaderCache::instance().getStandard(StandardProgram::MultiTextured)),
      m_colored(ShaderCache::instance().getStandard(StandardProgram::Colored)) {
    assert(!g_current && "one renderer per GL context");
    g_current = this;
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    m_vertexBuffer = buffers[0];
    m_indexBuffer = buffers[1];
    if (m_multiTextured) {
        glUseProgram(m_multiTextured->getId());
        for (int slot = 1; slot < MaxTextureSlots; ++slot) {
            glUniform1i(m_multiTextured->getUniformLocation("u_textureSlot" + std::to_string(slot)), slot);
        }
    }
    checkGl("RENDER", "set-up", "renderer");
}

Renderer::~Renderer() {
    GLuint buffers[2] = {m_vertexBuffer, m_indexBuffer};
    glDeleteBuffers(2, buffers);
    g_current = nullptr;
}

Renderer* Renderer::current() {
    return g_current;
}

float Renderer::reserve(const Texture2D* texture, const RenderState& state, std::size_t vertexCount, bool nearest) {
    if (!m_batches.empty()) {
        Batch& last = m_batches.back();
        if (last.state == state && last.textured == (texture != nullptr) &&
            last.vertexCount + vertexCount <= MaxBatchVertices) {
            if (!texture) {
                return 0.0f; // plain colour: the batch has no texture to match
            }
            const auto slot =
                static_cast<int>(std::find(last.textures, last.textures + last.textureCount, texture) - last.textures);
            const bool found = slot < last.textureCount;
            if (found && last.nearest[slot] == nearest) {
                return static_cast<float>(slot);
            }
            // Only the standard program can pick among several textures, and a texture filters one way at a
            // time.
            const bool slotted = texture && !state.program && !state.uniforms && !found;
            if (slotted && last.textureCount < MaxTextureSlots) {
                last.textures[last.textureCount] = texture;
                last.nearest[last.textureCount] = nearest;
                last.opaque = last.opaque && texture->isOpaque();
                return static_cast<float>(last.textureCount++);
            }
        }
    }
    Batch batch;
    batch.state = state;
    batch.textured = texture != nullptr;
    batch.textures[0] = texture;
    batch.nearest[0] = nearest;
    batch.textureCount = texture ? 1 : 0;
    batch.opaque = (!texture || texture->isOpaque()) && !state.program && !state.uniforms;
    batch.firstVertex = m_vertices.size();
    batch.firstIndex = m_indices.size();
    batch.firstRun = m_runs.size();
    m_batches.push_back(batch);
    return 0.0f;
}

void Renderer::extendRun(Batch& batch, float slot, std::size_t indexCount) {
    if (batch.runCount > 0 && m_runs.back().textureSlot == slot) {
        m_runs.back().indexCount += indexCount;
        return;
    }
    m_runs.push_back({m_indices.size(), indexCount, slot});
    ++batch.runCount;
}

void Renderer::appendVertices(Batch& batch, const TexturedVertex* vertices, std::size_t count, float slot) {
    for (std::size_t i = 0; i < count; ++i) {
        const TexturedVertex& t = vertices[i];
        m_vertices.push_back({t.position.x, t.position.y, t.color, t.u, t.v, slot});
        batch.opaque = batch.opaque && t.color.a == 255;
    }
}

void Renderer::drawQuad(const Texture2D* texture, const RenderState& state, const TexturedVertex quad[4]) {
    if (addsNothing(state, quad, 4)) {
        return;
    }
    const bool nearest = texture && !state.program && !state.uniforms && !m_targets.empty() &&
                         texelForPixel(*texture, quad, m_targets.back().target);
    const float slot = reserve(texture, state, 4, nearest);
    Batch& batch = m_batches.back();
    extendRun(batch, slot, 6);
    const auto base = static_cast<uint16_t>(batch.vertexCount);
    appendVertices(batch, quad, 4, slot);
    const uint16_t indices[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                 base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)};
    m_indices.insert(m_indices.end(), indices, indices + 6);
    batch.area += 0.5f * std::fabs(cross(quad[2].position - quad[0].position, quad[3].position - quad[1].position));
    batch.vertexCount += 4;
    batch.indexCount += 6;
}

void Renderer::drawTriangles(const Texture2D* texture, const RenderState& state, const TexturedVertex* vertices,
                             std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) {
        return;
    }
    if (vertexCount > MaxBatchVertices) {
        log("RENDER: triangle list dropped (%zu vertices): at most %zu per draw", vertexCount, MaxBatchVertices);
        return;
    }
    if (addsNothing(state, vertices, vertexCount)) {
        return;
    }
    const float slot = reserve(texture, state, vertexCount);
    Batch& batch = m_batches.back();
    extendRun(batch, slot, indexCount);
    const auto base = static_cast<uint16_t>(batch.vertexCount);
    appendVertices(batch, vertices, vertexCount, slot);
    for (std::size_t i = 0; i < indexCount; ++i) {
        assert(indices[i] < vertexCount && "triangle index outside the vertex list");
        m_indices.push_back(static_cast<uint16_t>(base + indices[i]));
    }
    for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
        const Vec2 a = vertices[indices[i]].position;
        batch.area +=
            0.5f * std::fabs(cross(vertices[indices[i + 1]].position - a, vertices[indices[i + 2]].position - a));
    }
    batch.vertexCount += vertexCount;
    batch.indexCount += indexCount;
}

void Renderer::flush() {
    if (m_batches.empty()) {
        return;
    }
    assert(!m_targets.empty() && "drawing needs a target");
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(uint16_t)),
                 m_indices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(ShaderProgram::PositionAttribute);
    glEnableVertexAttribArray(ShaderProgram::ColorAttribute);
    glEnableVertexAttribArray(ShaderProgram::TexCoordAttribute);
    // Shader states and render textures bind programs and textures of their own between flushes.
    m_boundProgram = nullptr;
    std::fill(std::begin(m_boundTextures), std::end(m_boundTextures), ~0u);
    m_boundBlend = {~0u, ~0u};
    m_blending = true;
    for (const Batch& batch : m_batches) {
        drawBatch(batch);
    }
    if (!m_blending) {
        glEnable(GL_BLEND);
    }
    glDisableVertexAttribArray(ShaderProgram::TextureSlotAttribute);
    glActiveTexture(GL_TEXTURE0);
    checkGl("RENDER", "flush", m_targets.back().target.framebuffer ? "render texture" : "screen");
    m_batches.clear();
    m_vertices.clear();
    m_indices.clear();
    m_runs.clear();
}

void Renderer::drawBatch(const Batch& batch) {
    // Over an opaque source these functions give the source itself: the target need not be read.
    const BlendFunc blend = batch.state.blend;
    const bool blending = !(batch.opaque && blend.dst == BlendFunc::OneMinusSrcAlpha &&
                            (blend.src == BlendFunc::One || blend.src == BlendFunc::SrcAlpha));
    const RenderTarget& target = m_targets.back().target;
    const double pixels = batch.area * static_cast<double>(target.viewportWidth) * target.viewportHeight /
                          (static_cast<double>(target.area.width) * target.area.height);
    m_work.pixels += pixels;
    m_work.blendedPixels += blending ? pixels : 0.0;
    m_work.triangles += batch.indexCount / 3;
    if (blending != m_blending) {
        ++m_work.blendChanges;
        if (blending) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        m_blending = blending;
    }
    if (batch.state.blend != m_boundBlend) {
        m_work.blendChanges += m_boundBlend.src != ~0u ? 1 : 0; // the first of a flush is no change
        glBlendFunc(batch.state.blend.src, batch.state.blend.dst);
        m_boundBlend = batch.state.blend;
    }
    if (batch.textureCount > 1 && (batch.runCount * LongRunIndices <= batch.indexCount ||
                                   static_cast<float>(batch.runCount) * LargeRunArea <= batch.area)) {
        if (!m_textured) {
            return; // the standard program failed to build, which was logged
        }
        useProgram(*m_textured, batch);
        for (std::size_t r = batch.firstRun; r < batch.firstRun + batch.runCount; ++r) {
            const Run& run = m_runs[r];
            const auto slot = static_cast<int>(run.textureSlot);
            bindTexture(0, batch.textures[slot], batch.nearest[slot]);
            drawIndices(run.firstIndex, run.indexCount);
        }
        return;
    }
    const ShaderProgram* program = batch.state.program;
    if (!program) {
        program = !batch.textured ? m_colored.get() : batch.textureCount > 1 ? m_multiTextured.get() : m_textured.get();
    }
    if (!program) {
        return; // the standard program failed to build, which was logged
    }
    useProgram(*program, batch);
    for (int slot = 0; slot < std::max(batch.textureCount, 1); ++slot) {
        bindTexture(slot, batch.textures[slot], batch.nearest[slot]);
    }
    if (batch.state.uniforms) {
        batch.state.uniforms->apply();
        // Its further textures take units beyond the first.
        std::fill(std::begin(m_boundTextures) + 1, std::end(m_boundTextures), ~0u);
    }
    drawIndices(batch.firstIndex, batch.indexCount);
}

void Renderer::useProgram(const ShaderProgram& program, const Batch& batch) {
    const bool sameProgram = m_boundProgram == &program;
    if (!sameProgram) {
        glUseProgram(program.getId());
        const Size area = m_targets.back().target.area;
        const GLfloat mvp[16] = {2.0f / area.width, 0, 0, 0, 0, 2.0f / area.height, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
        glUniformMatrix4fv(program.getMvpLocation(), 1, GL_FALSE, mvp);
        if (program.hasTextureSlots()) {
            glEnableVertexAttribArray(ShaderProgram::TextureSlotAttribute);
        } else {
            glDisableVertexAttribArray(ShaderProgram::TextureSlotAttribute);
        }
    }
    if (sameProgram && m_boundFirstVertex == batch.firstVertex) {
        return;
    }
    m_boundProgram = &program;
    m_boundFirstVertex = batch.firstVertex;
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const std::size_t base = batch.firstVertex * sizeof(Vertex);
    auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    glVertexAttribPointer(ShaderProgram::PositionAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
    glVertexAttribPointer(ShaderProgram::ColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(Vertex, color)));
    glVertexAttribPointer(ShaderProgram::TexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
    if (program.hasTextureSlots()) {
        glVertexAttribPointer(ShaderProgram::TextureSlotAttribute, 1, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Vertex, textureSlot)));
    }
}

void Renderer::bindTexture(int unit, const Texture2D* texture, bool nearest) {
    const unsigned int name = texture ? texture->getName() : 0;
    if (m_boundTextures[unit] == name && (!texture || texture->isNearestFiltering() == nearest)) {
        return;
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    if (m_boundTextures[unit] != name) {
        glBindTexture(GL_TEXTURE_2D, name);
        m_boundTextures[unit] = name;
    }
    if (texture) {
        texture->setNearestFiltering(nearest);
    }
}

void Renderer::drawIndices(std::size_t firstIndex, std::size_t indexCount) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(uint16_t)));
    ++m_work.drawCalls;
    m_waitingIndices += indexCount;
    if (m_waitingIndices >= StartIndices) {
        glFlush();
        m_waitingIndices = 0;
    }
}

void Renderer::clear(Color4F color) {
    flush();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    applyClip();
}

void Renderer::pushClip(const Rect& worldRect) {
    flush();
    Rect clip = worldRect;
    if (m_clips.size() > m_targets.back().firstClip) {
        const Rect& outer = m_clips.back();
        const float x0 = std::max(clip.minX(), outer.minX());
        const float y0 = std::max(clip.minY(), outer.minY());
        const float x1 = std::min(clip.maxX(), outer.maxX());
        const float y1 = std::min(clip.maxY(), outer.maxY());
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    m_clips.push_back(clip);
    applyClip();
}

void Renderer::popClip() {
    assert(m_clips.size() > m_targets.back().firstClip && "popClip without pushClip");
    flush();
    m_clips.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (m_targets.empty() || m_clips.size() <= m_targets.back().firstClip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const RenderTarget& target = m_targets.back().target;
    const Rect& clip = m_clips.back();
    const float sx = target.viewportWidth / target.area.width;
    const float sy = target.viewportHeight / target.area.height;
    const auto x0 = static_cast<GLint>(std::lround(target.viewportX + clip.minX() * sx));
    const auto y0 = static_cast<GLint>(std::lround(target.viewportY + clip.minY() * sy));
    const auto x1 = static_cast<GLint>(std::lround(target.viewportX + clip.maxX() * sx));
    const auto y1 = static_cast<GLint>(std::lround(target.viewportY + clip.maxY() * sy));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Renderer::pushTarget(const RenderTarget& target) {
    flush();
    m_targets.push_back({target, m_clips.size()});
    applyTarget();
}

void Renderer::popTarget() {
    assert(!m_targets.empty() && "popTarget without pushTarget");
    assert(m_clips.size() == m_targets.back().firstClip && "clips pushed in a target must be popped in it");
    flush();
    m_targets.pop_back();
    applyTarget();
}

const RenderTarget& Renderer::getTarget() const {
    assert(!m_targets.empty() && "no target pushed");
    return m_targets.back().target;
}

void Renderer::applyTarget() {
    if (!m_targets.empty()) {
        const RenderTarget& target = m_targets.back().target;
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(target.viewportX, target.viewportY, target.viewportWidth, target.viewportHeight);
    }
    applyClip();
}

} // namespace engine
