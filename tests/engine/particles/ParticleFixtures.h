#pragma once

// Shared by the particle tests: the fixture folder, a still effect built in code, and a GL test with a
// running scene.

#include "engine/core/Stage.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/GlTestFixture.h"
#include "engine/scene/Scene.h"
#include "support/Fixtures.h"
#include "support/StageReset.h"

#include <ostream>
#include <string>

namespace particle_test {

using support::fixturePath;
using support::readFixture;

// A case of a broken file: the gravity fixture with one piece of text replaced, and what the failure says.
struct FixtureEdit {
    const char* name;
    std::string from;
    std::string to;
    const char* message;

    [[nodiscard]] std::string apply() const {
        std::string xml = readFixture("gravity.plist");
        const std::size_t at = xml.find(from);
        return at == std::string::npos ? "fixture text not found: " + from : xml.replace(at, from.size(), to);
    }
};

inline void PrintTo(const FixtureEdit& edit, std::ostream* os) {
    *os << edit.name;
}

// Particles that stay where they are born for 100 s: white squares of 8 points, `count` of them at most,
// all born on the first frame.
inline engine::ParticleConfig stillConfig(int count) {
    engine::ParticleConfig c;
    c.maxParticles = count;
    c.duration = -1.0f;
    c.emissionRate = 100000.0f;
    c.lifespan = {100.0f, 0.0f};
    c.startSize = {8.0f, 0.0f};
    c.finishSize = {-1.0f, 0.0f};
    c.startColor = {1, 1, 1, 1};
    c.startColorVariance = {0, 0, 0, 0};
    c.finishColor = {1, 1, 1, 1};
    c.finishColorVariance = {0, 0, 0, 0};
    return c;
}

class ParticleTest : public engine::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        m_scene = engine::Scene::create();
        engine::Stage::instance().start(m_scene);
    }

    [[nodiscard]] engine::Scene& scene() const { return *m_scene; }

    // Draws the scene alone onto the cleared screen and reads it back.
    engine::Image drawScene() const {
        renderer().clear({0, 0, 0, 0});
        m_scene->visit(renderer(), engine::AffineTransform::identity());
        return captureScreen();
    }

private:
    engine::Scene* m_scene = nullptr;
};

} // namespace particle_test
