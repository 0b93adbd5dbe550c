#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class Texture2D;

// A node whose children are particle emitters sharing one texture, all drawn in one triangle list: at
// most `capacity` particles per frame, the first emitters first (emitters in drawing order). It draws with
// the blend function of its first emitter. An emitter with another texture, or a child that is no
// emitter, is refused (logged). create() returns an autoreleased batch.
class ParticleBatch : public Node {
public:
    static constexpr std::size_t MaxCapacity = 65536 / 4;

    // `capacity` between 1 and MaxCapacity.
    [[nodiscard]] static ParticleBatch* create(Texture2D* texture, std::size_t capacity);

    void addChild(Node* child, int localZOrder = 0, int tag = InvalidTag) override;
    using Node::addChild;

    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    [[nodiscard]] std::size_t getCapacity() const { return m_capacity; }

    // Draws the emitters' particles instead of visiting the children one by one.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    ParticleBatch(Texture2D* texture, std::size_t capacity);
    ~ParticleBatch() override;

private:
    RefPtr<Texture2D> m_texture;
    std::size_t m_capacity;
    BlendFunc m_blend;
    std::vector<TexturedVertex> m_corners; // reused from frame to frame
};

} // namespace engine
