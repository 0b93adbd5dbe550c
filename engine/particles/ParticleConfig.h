#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <optional>
#include <string>

namespace engine {

class Image;

// The parameters of one particle effect as its XML plist file gives them (the particle designer's format):
// positions, sizes and speeds in design points with y up, angles in degrees (0 = +x, counter-clockwise),
// times in seconds, colours 0…1. Every "variance" means ± that much, drawn per particle.
struct ParticleConfig {
    enum class Mode { Gravity, Radius };
    enum class PositionType { Free, Relative, Grouped };

    struct Varied {
        float base = 0.0f;
        float variance = 0.0f;
    };

    // A file that is not a particle plist yields nothing, and `error` says why.
    [[nodiscard]] static std::optional<ParticleConfig> parse(const std::string& xml, std::string& error);

    // The picture embedded in the file (base64 of a gzip stream of a PNG); empty with `error` set when it
    // cannot be had.
    [[nodiscard]] Image decodeEmbeddedImage(std::string& error) const;

    Mode mode = Mode::Gravity;
    PositionType positionType = PositionType::Free;
    int maxParticles = 0;
    float duration = 0.0f; // -1: forever
    // Particles per second; the file may give it, else it is maxParticles / lifespan.
    float emissionRate = 0.0f;
    Vec2 sourcePosition;
    Vec2 sourcePositionVariance;
    Varied angle;
    Varied lifespan;

    // Gravity mode.
    Vec2 gravity;
    Varied speed;
    Varied radialAcceleration;
    Varied tangentialAcceleration;

    // Radius mode: the radius goes from maxRadius at birth to minRadius at death.
    Varied maxRadius;
    Varied minRadius;
    Varied rotatePerSecond;

    Varied startSize;
    Varied finishSize; // base -1: keep the start size
    Varied startSpin;
    Varied finishSpin;
    Color4F startColor;
    Color4F startColorVariance;
    Color4F finishColor;
    Color4F finishColorVariance;

    BlendFunc blend;
    std::string textureFileName;
    std::string textureImageData;
};

} // namespace engine
