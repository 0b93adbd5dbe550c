#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

// A node that emits and draws the particles of one effect (ParticleConfig): gravity or radius mode,
// squares that change size, colour and spin over their lives. The emitter's origin is its position; the
// position type decides whether living particles stay where they were born (free: world space), follow
// the emitter's parent (relative) or move with the emitter itself (grouped). Draws come from the engine's
// Random, so a seeded run repeats exactly. Colours are drawn premultiplied: a source factor of SRC_ALPHA
// from the file becomes ONE. create() returns an autoreleased emitter that is already emitting.
class ParticleEmitter : public Node {
public:
    struct Particle {
        Vec2 position; // in the space of the position type
        Vec2 origin;   // the emitter's origin at birth, in the same space
        Color4F color;
        Color4F colorPerSecond;
        float size = 0.0f;
        float sizePerSecond = 0.0f;
        float spin = 0.0f; // degrees, clockwise on screen
        float spinPerSecond = 0.0f;
        float life = 0.0f; // seconds left
        // Gravity mode.
        Vec2 velocity;
        float radialAcceleration = 0.0f;
        float tangentialAcceleration = 0.0f;
        // Radius mode.
        float angle = 0.0f; // degrees
        float anglePerSecond = 0.0f;
        float radius = 0.0f;
        float radiusPerSecond = 0.0f;
    };

    // The effect of a plist file (found through the FileSystem); its texture is textureFileName next to the
    // file, else the embedded picture. Null (logged with the file's name) when either cannot be had.
    [[nodiscard]] static ParticleEmitter* create(const std::string& plistPath);
    // A null texture draws plain coloured squares.
    [[nodiscard]] static ParticleEmitter* createWithConfig(const ParticleConfig& config, Texture2D* texture);

    // Emission starts over (elapsed time and the owed particles back to zero); living particles stay.
    void start();
    // Emission ends; living particles finish their lives.
    void stop();
    // Every particle goes and emission starts over.
    void reset();
    [[nodiscard]] bool isActive() const { return m_active; }
    // Not emitting and no particle alive.
    [[nodiscard]] bool isFinished() const { return !m_active && m_particles.empty(); }

    // When on, the emitter removes itself from its parent as soon as it is finished.
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemove = autoRemove; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    void setPositionType(ParticleConfig::PositionType type) { m_config.positionType = type; }
    [[nodiscard]] ParticleConfig::PositionType getPositionType() const { return m_config.positionType; }
    // Seconds of emission; -1 emits forever.
    void setDuration(float seconds) { m_config.duration = seconds; }
    [[nodiscard]] float getDuration() const { return m_config.duration; }
    // Particles per second.
    void setEmissionRate(float perSecond) { m_config.emissionRate = perSecond; }
    [[nodiscard]] float getEmissionRate() const { return m_config.emissionRate; }
    // Most particles alive at once.
    void setTotalParticles(int count);
    [[nodiscard]] int getTotalParticles() const { return m_config.maxParticles; }
    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    [[nodiscard]] BlendFunc getBlendFunc() const { return m_blend; }
    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    [[nodiscard]] const ParticleConfig& getConfig() const { return m_config; }

    [[nodiscard]] const std::vector<Particle>& getParticles() const { return m_particles; }
    [[nodiscard]] std::size_t getParticleCount() const { return m_particles.size(); }

    void onEnter() override;
    // Ages, moves and emits; runs every frame while the emitter is on a running scene.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Appends the corners of at most `limit` particles, four per particle in the renderer's corner order;
    // returns how many particles were appended. A particle batch draws its emitters this way.
    std::size_t appendQuads(std::vector<TexturedVertex>& out, const AffineTransform& nodeToWorld,
                            std::size_t limit) const;
    // Draws quads made by appendQuads, in as few triangle lists as the renderer's index range allows.
    static void drawQuads(Renderer& renderer, const Texture2D* texture, BlendFunc blend,
                          const std::vector<TexturedVertex>& corners);

protected:
    ParticleEmitter(const ParticleConfig& config, Texture2D* texture);
    ~ParticleEmitter() override;

private:
    void emit(float seconds);
    void spawn(Vec2 origin);
    void advance(Particle& particle, float dt) const;
    [[nodiscard]] Vec2 currentOrigin() const;

    ParticleConfig m_config;
    RefPtr<Texture2D> m_texture;
    BlendFunc m_blend;
    std::vector<Particle> m_particles;
    std::vector<TexturedVertex> m_corners; // reused by draw() from frame to frame
    bool m_active = true;
    bool m_autoRemove = false;
    float m_elapsed = 0.0f;
    double m_owed = 0.0; // particles due but not yet emitted
};

} // namespace engine
