/*
 * Simulates and draws one particle effect. update() ages and moves the live particles, drops the
 * dead ones, then emits new ones at the configured rate; spawn() draws each particle's random
 * values once, at birth, and advance() only steps them. Positions are stored in world, parent or
 * node space according to the position type, and appendQuads() must undo the same choice that
 * currentOrigin() made. draw() renders an emitter by itself, while a batch calls appendQuads() and
 * drawQuads() directly.
 */
#include "engine/particles/ParticleEmitter.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;
// 16-bit indices reach this many quads per triangle list.
constexpr std::size_t MaxQuadsPerDraw = 65536 / 4;
// Float steps leave owed particles a hair below a whole number where exact arithmetic would reach it.
constexpr double OwedTolerance = 1e-4;

// r in [-1, 1] from the engine's seeded generator.
float spread() {
    // 2^20 fits exactly in a float, so the division adds no rounding error: a draw of 524288 gives
    // 0.5.
    constexpr int Steps = 1 << 20;
    return static_cast<float>(Random::instance().uniformInt(-Steps, Steps)) / Steps;
}

// Base 2 with variance 0.5 gives 1.5 to 2.5. A random number is drawn even when the variance is 0,
// so a zero variance does not shift the sequence for later values.
float vary(const ParticleConfig::Varied& value) {
    return value.base + value.variance * spread();
}

// Each channel gets its own draw, in the order r, g, b, a. Reordering them would change what a
// given seed produces.
Color4F drawColor(Color4F base, Color4F variance) {
    auto channel = [](float b, float v) { return std::clamp(b + v * spread(), 0.0f, 1.0f); };
    Color4F c;
    c.r = channel(base.r, variance.r);
    c.g = channel(base.g, variance.g);
    c.b = channel(base.b, variance.b);
    c.a = channel(base.a, variance.a);
    return c;
}

// `life` must be above 0; spawn() returns early for particles that would break this.
Color4F perSecond(Color4F from, Color4F to, float life) {
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Keeps the trailing slash, so a file name can be appended directly: "fx/fire.plist" gives "fx/",
// and a bare file name gives an empty string.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// textureFileName next to the plist when it is there, else the embedded picture, cached under that name.
Texture2D* loadTexture(const ParticleConfig& config, const std::string& plistPath) {
    const std::string folder = folderOf(plistPath);
    const std::string filePath = folder + config.textureFileName;
    FileSystem& files = FileSystem::instance();
    if (!config.textureFileName.empty() && files.exists(filePath)) {
        return TextureCache::instance().load(filePath);
    }
    if (config.textureImageData.empty()) {
        log("PARTICLE: texture missing (%s): %s is not in any search folder", plistPath.c_str(), filePath.c_str());
        return nullptr;
    }
    // With no file name to go by, the plist path serves as the key. The cache is asked before
    // decoding, so further emitters of the same effect skip the base64, gzip and PNG work while
    // the texture stays cached.
    const std::string key = config.textureFileName.empty() ? plistPath : filePath;
    if (Texture2D* cached = TextureCache::instance().get(key)) {
        return cached;
    }
    std::string error;
    const Image image = config.decodeEmbeddedImage(error);
    if (image.isEmpty()) {
        log("PARTICLE: texture unreadable (%s): %s", plistPath.c_str(), error.c_str());
        return nullptr;
    }
    return TextureCache::instance().add(key, image);
}

} // namespace

// Returns null, after logging the reason, when the plist is missing or unreadable or its embedded
// picture cannot be decoded. Callers must check the result.
ParticleEmitter* ParticleEmitter::create(const std::string& plistPath) {
    FileSystem& files = FileSystem::instance();
    if (!files.exists(plistPath)) {
        log("PARTICLE: effect missing (%s): not in any search folder", plistPath.c_str());
        return nullptr;
    }
    std::string error;
    const std::optional<ParticleConfig> config = ParticleConfig::parse(files.readText(plistPath), error);
    if (!config) {
        log("PARTICLE: effect unreadable (%s): %s", plistPath.c_str(), error.c_str());
        return nullptr;
    }
    Texture2D* texture = loadTexture(*config, plistPath);
    return texture ? createWithConfig(*config, texture) : nullptr;
}

ParticleEmitter* ParticleEmitter::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    auto* emitter = new ParticleEmitter(config, texture);
    emitter->autorelease();
    return emitter;
}

ParticleEmitter::ParticleEmitter(const ParticleConfig& config, Texture2D* texture)
    : m_config(config), m_texture(texture), m_blend(config.blend) {
    // Vertex colours are premultiplied, so multiplying by source alpha again would darken every edge.
    if (m_blend.src == BlendFunc::SrcAlpha) {
        m_blend.src = BlendFunc::One;
    }
    setPosition(config.sourcePosition);
    m_particles.reserve(static_cast<std::size_t>(config.maxParticles));
}

ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Restarts the emission clock and drops any fraction of a particle still owed. Live particles
// stay; reset() is the variant that clears them first.
void ParticleEmitter::start() {
    m_active = true;
    m_elapsed = 0.0f;
    m_owed = 0.0;
}

// Only emission ends: update() goes on moving the live particles until they die.
void ParticleEmitter::stop() {
    m_active = false;
}

void ParticleEmitter::reset() {
    m_particles.clear();
    start();
}

// A negative count is taken as 0. Shrinking cuts from the end of the list, which holds the
// youngest particles. The emission rate stays as it was.
void ParticleEmitter::setTotalParticles(int count) {
    m_config.maxParticles = std::max(0, count);
    if (m_particles.size() > static_cast<std::size_t>(m_config.maxParticles)) {
        m_particles.resize(static_cast<std::size_t>(m_config.maxParticles));
    }
}

// Deaths are handled before emission, so slots freed in this frame can be filled at once, and
// newborn particles are first drawn in their birth state without having been advanced.
void ParticleEmitter::update(float dt) {
    // Compacting in place keeps the survivors in birth order, which is their drawing order.
    std::size_t alive = 0;
    for (Particle& particle : m_particles) {
        particle.life -= dt;
        if (particle.life > 0.0f) {
            advance(particle, dt);
            m_particles[alive++] = particle;
        }
    }
    m_particles.resize(alive);
    if (m_active) {
        emit(dt);
    }
    // Comes last because leaving the parent may release this emitter; members must not be touched
    // afterwards.
    if (m_autoRemove && isFinished()) {
        removeFromParent();
    }
}

// Carries fractions of particles from frame to frame in m_owed. At 50 per second and 1/60 s
// frames, each frame adds about 0.83: the first emits nothing, the second reaches 1.67, emits one
// and keeps 0.67. A negative duration emits until stopped; a duration of 0 emits nothing and ends
// at the first call. `dt` must not be negative, since std::clamp needs ordered bounds.
void ParticleEmitter::emit(float dt) {
    const bool timed = m_config.duration >= 0.0f;
    // Only the part of the frame that lies within the duration emits.
    const float seconds = timed ? std::clamp(m_config.duration - m_elapsed, 0.0f, dt) : dt;
    m_elapsed += dt;
    m_owed += static_cast<double>(seconds) * m_config.emissionRate;
    const auto cap = static_cast<std::size_t>(m_config.maxParticles);
    const Vec2 origin = currentOrigin();
    while (m_owed >= 1.0 - OwedTolerance && m_particles.size() < cap) {
        spawn(origin);
        // Paid even when spawn() rejects the particle, so the loop ends in any case. The tolerance
        // may leave a tiny negative remainder, which the next frame makes up for.
        m_owed -= 1.0;
    }
    // At the cap emission waits for deaths instead of saving up a burst.
    if (m_particles.size() >= cap) {
        m_owed = 0.0;
    }
    if (timed && m_elapsed >= m_config.duration) {
        m_active = false;
    }
}

// Gives the emitter's place in the space its particles are stored in: world space for Free, the
// parent's space for Relative, its own space for Grouped, where it is zero. Free particles thus
// stay behind when the emitter moves, and grouped ones move with it.
Vec2 ParticleEmitter::currentOrigin() const {
    switch (m_config.positionType) {
    case ParticleConfig::PositionType::Free:
        return convertToWorldSpace(Vec2{});
    case ParticleConfig::PositionType::Relative:
        return getNodeToParentTransform().apply(Vec2{});
    case ParticleConfig::PositionType::Grouped:
        break;
    }
    return {};
}

void ParticleEmitter::spawn(Vec2 origin) {
    const ParticleConfig& c = m_config;
    Particle p;
    p.life = std::max(0.0f, vary(c.lifespan));
    // A variance larger than the base can make the life negative. Such a particle is not born, and
    // the divisions by life below rely on this.
    if (p.life <= 0.0f) {
        return;
    }
    p.origin = origin;
    p.position = origin + Vec2{c.sourcePositionVariance.x * spread(), c.sourcePositionVariance.y * spread()};

    const float size0 = std::max(0.0f, vary(c.startSize));
    // A finish size base of -1 takes the drawn start size, so the rate is 0. Otherwise a particle
    // going from 10 to 30 over 2 s grows by 10 per second.
    const float size1 = c.finishSize.base == -1.0f ? size0 : std::max(0.0f, vary(c.finishSize));
    p.size = size0;
    p.sizePerSecond = (size1 - size0) / p.life;
    const Color4F color1 = drawColor(c.startColor, c.startColorVariance);
    p.color = color1;
    p.colorPerSecond = perSecond(color1, drawColor(c.finishColor, c.finishColorVariance), p.life);
    p.spin = vary(c.startSpin);
    p.spinPerSecond = (vary(c.finishSpin) - p.spin) / p.life;

    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float angle = vary(c.angle) * DegreesToRadians;
        const float speed = vary(c.speed);
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAcceleration = vary(c.radialAcceleration);
        p.tangentialAcceleration = vary(c.tangentialAcceleration);
    } else {
        p.angle = vary(c.angle);
        p.radius = vary(c.maxRadius);
        // A radius going from 100 to 0 over 2 s changes by -50 per second.
        p.radiusPerSecond = (vary(c.minRadius) - p.radius) / p.life;
        p.anglePerSecond = vary(c.rotatePerSecond);
        const float theta = p.angle * DegreesToRadians;
        // Replaces the position set above, so the source position variance has no effect in radius
        // mode. The direction is subtracted: at angle 0 the particle lies on the -x side of the
        // origin.
        p.position = p.origin - Vec2{std::cos(theta), std::sin(theta)} * p.radius;
    }
    m_particles.push_back(p);
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    if (m_config.mode == ParticleConfig::Mode::Gravity) {
        // The radial direction points away from the birth origin, so a negative radial
        // acceleration pulls inwards. The tangential one is the radial turned 90 degrees
        // counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 radial = (p.position - p.origin).normalized();
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 acceleration =
            radial * p.radialAcceleration + tangential * p.tangentialAcceleration + m_config.gravity;
        // Velocity changes first and the position uses the new value; swapping the two lines would
        // alter every path.
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.anglePerSecond * dt;
        p.radius += p.radiusPerSecond * dt;
        const float theta = p.angle * DegreesToRadians;
        p.position = p.origin - Vec2{std::cos(theta), std::sin(theta)} * p.radius;
    }
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    p.color.r += p.colorPerSecond.r * dt;
    p.color.g += p.colorPerSecond.g * dt;
    p.color.b += p.colorPerSecond.b * dt;
    p.color.a += p.colorPerSecond.a * dt;
    p.spin += p.spinPerSecond * dt;
}

// Appends four corners per particle, oldest particles first, without clearing `out`, and returns
// the number of particles written so that a batch can reduce its remaining room.
std::size_t ParticleEmitter::appendQuads(std::vector<TexturedVertex>& out, const AffineTransform& nodeToWorld,
                                         std::size_t limit) const {
    // Maps the particles' own space to where this emitter is being drawn.
    AffineTransform toDrawing = nodeToWorld;
    if (m_config.positionType == ParticleConfig::PositionType::Free) {
        // Applies world-to-node first, then the drawing transform. For an emitter moved from x =
        // 100 to 150, a particle at world x = 100 becomes -50 and then 100 again, so it stays in
        // place.
        toDrawing = nodeToWorld.concat(getWorldToNodeTransform());
    } else if (m_config.positionType == ParticleConfig::PositionType::Relative) {
        toDrawing = nodeToWorld.concat(getParentToNodeTransform());
    }
    const float opacity = getDisplayedOpacity() / 255.0f;
    const std::size_t count = std::min(limit, m_particles.size());
    static const float U[4] = {0, 1, 1, 0};
    static const float V[4] = {1, 1, 0, 0};
    static const Vec2 Corner[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (std::size_t i = 0; i < count; ++i) {
        const Particle& p = m_particles[i];
        const Vec2 center = toDrawing.apply(p.position);
        const float spin = p.spin * DegreesToRadians;
        const float cs = std::cos(spin) * p.size;
        const float sn = std::sin(spin) * p.size;
        const float alpha = std::clamp(p.color.a, 0.0f, 1.0f) * opacity;
        // Colours are written premultiplied: red 0.5 at alpha 0.5 and full opacity gives 0.25,
        // stored as 64, with alpha stored as 128.
        auto channel = [alpha](float value) { return toByte(std::clamp(value, 0.0f, 1.0f) * alpha); };
        const Color4B color{channel(p.color.r), channel(p.color.g), channel(p.color.b), toByte(alpha)};
        for (int k = 0; k < 4; ++k) {
            // Turned clockwise, as node rotations are.
            const Vec2 local{Corner[k].x * cs + Corner[k].y * sn, -Corner[k].x * sn + Corner[k].y * cs};
            // Only the linear part of the transform is applied, as the centre already includes the
            // translation. Size and spin therefore follow the emitter's current scale and
            // rotation, even for free particles.
            const Vec2 offset{nodeToWorld.a * local.x + nodeToWorld.c * local.y,
                              nodeToWorld.b * local.x + nodeToWorld.d * local.y};
            out.push_back({center + offset, color, U[k], V[k]});
        }
    }
    return count;
}

void ParticleEmitter::drawQuads(Renderer& renderer, const Texture2D* texture, BlendFunc blend,
                                const std::vector<TexturedVertex>& corners) {
    // Built once and shared by all emitters and batches. The second quad uses 4, 5, 6, 4, 6, 7;
    // the last one starts at 65532 and ends at 65535, the largest 16-bit index.
    static const std::vector<uint16_t> indices = [] {
        std::vector<uint16_t> all;
        for (std::size_t quad = 0; quad < MaxQuadsPerDraw; ++quad) {
            const auto base = static_cast<uint16_t>(quad * 4);
            for (int corner : {0, 1, 2, 0, 2, 3}) {
                all.push_back(static_cast<uint16_t>(base + corner));
            }
        }
        return all;
    }();
    RenderState state;
    state.blend = blend;
    const std::size_t quads = corners.size() / 4;
    // Each draw passes a vertex pointer moved to its first quad, so the same indices fit every
    // part: 20000 quads become draws of 16384 and 3616. With no corners nothing is drawn.
    for (std::size_t first = 0; first < quads; first += MaxQuadsPerDraw) {
        const std::size_t count = std::min(MaxQuadsPerDraw, quads - first);
        renderer.drawTriangles(texture, state, corners.data() + first * 4, count * 4, indices.data(), count * 6);
    }
}

void ParticleEmitter::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    m_corners.clear();
    appendQuads(m_corners, nodeToWorld, m_particles.size());
    drawQuads(renderer, m_texture.get(), m_blend, m_corners);
}

} // namespace engine
