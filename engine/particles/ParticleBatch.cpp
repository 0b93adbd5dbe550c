/*
 * Gathers the particles of several emitters into one vertex buffer and hands it to the renderer as
 * a single triangle list. addChild() admits only emitters that use the batch's texture, so visit()
 * can cast its children unchecked and draw them with one texture. visit() has each visible emitter
 * append its corners, then passes the buffer to ParticleEmitter::drawQuads().
 */
#include "engine/particles/ParticleBatch.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Texture2D.h"

#include <cassert>

namespace engine {

ParticleBatch* ParticleBatch::create(Texture2D* texture, std::size_t capacity) {
    assert(capacity > 0 && capacity <= MaxCapacity && "a particle batch holds 1 to 16384 particles");
    auto* batch = new ParticleBatch(texture, capacity);
    batch->autorelease();
    return batch;
}

ParticleBatch::ParticleBatch(Texture2D* texture, std::size_t capacity) : m_texture(texture), m_capacity(capacity) {
    m_corners.reserve(capacity * 4);
}

ParticleBatch::~ParticleBatch() = default;

void ParticleBatch::addChild(Node* child, int localZOrder, int tag) {
    auto* emitter = dynamic_cast<ParticleEmitter*>(child);
    if (!emitter) {
        log("PARTICLE: child not added (%s): a particle batch holds only emitters", getName().c_str());
        return;
    }
    if (emitter->getTexture() != m_texture.get()) {
        log("PARTICLE: emitter not added (%s): its texture is not the batch's", getName().c_str());
        return;
    }
    // Read before Node::addChild(), while the count is still zero for the first emitter. A batch
    // that has been emptied takes the blend of the next emitter added.
    if (getChildrenCount() == 0) {
        m_blend = emitter->getBlendFunc();
    }
    Node::addChild(child, localZOrder, tag);
}

void ParticleBatch::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    const AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    m_corners.clear();
    std::size_t room = m_capacity;
    for (Node* child : getChildren()) {
        if (room == 0) {
            break;
        }
        if (child->isVisible()) {
            const auto* emitter = static_cast<const ParticleEmitter*>(child);
            // With a capacity of 100, an emitter of 70 leaves room for 30 particles of the next.
            // appendQuads() returns at most the room it was given, so the subtraction cannot wrap.
            room -= emitter->appendQuads(m_corners, nodeToWorld.concat(child->getNodeToParentTransform()), room);
        }
    }
    ParticleEmitter::drawQuads(renderer, m_texture.get(), m_blend, m_corners);
}

} // namespace engine
