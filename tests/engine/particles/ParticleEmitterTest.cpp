/*
 * Runs particle emitters on a live scene with fixed frame times and checks what they emit, how the
 * particles move, when the emitter finishes and what reaches the screen. Emitters come either from
 * plist fixtures, which also exercise texture loading, or from configs built in code with no
 * texture. Most tests add the emitter to the scene, run frames and then read the particle list;
 * drawn positions are taken from the quads the emitter appends, and pixels from a captured frame.
 * The random generator is shared by the whole process, so tests that depend on its sequence seed
 * it first.
 */
#include "engine/particles/ParticleEmitter.h"

#include "ParticleFixtures.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Random.h"
#include "engine/render/Texture2D.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

using particle_test::FixtureEdit;
using particle_test::fixturePath;
using particle_test::stillConfig;
using support::runFrames;
using PositionType = ParticleConfig::PositionType;

class ParticleEmitterTest : public particle_test::ParticleTest {
protected:
    // An emitter of a fixture on the running scene.
    ParticleEmitter* addFixture(const std::string& name) {
        // Returns null after recording the failure, and adds nothing to the scene in that case.
        ParticleEmitter* emitter = ParticleEmitter::create(fixturePath(name));
        EXPECT_NE(emitter, nullptr) << name;
        if (emitter) {
            scene().addChild(emitter);
        }
        return emitter;
    }

    // The gravity fixture with every variance at zero, so each particle follows the plain formulas.
    static ParticleConfig exactGravity() {
        std::string error;
        std::optional<ParticleConfig> c = ParticleConfig::parse(particle_test::readFixture("gravity.plist"), error);
        EXPECT_TRUE(c) << error;
        for (ParticleConfig::Varied* v : {&c->angle, &c->lifespan, &c->speed, &c->startSize, &c->startSpin}) {
            v->variance = 0.0f;
        }
        c->sourcePositionVariance = {};
        c->startColorVariance = {0, 0, 0, 0};
        return *c;
    }

    // The centre of a particle's square where the emitter would draw it now.
    static Vec2 drawnCenter(const ParticleEmitter& emitter, std::size_t index) {
        // Asks for just enough quads to include this particle. Each has four corners in order
        // around the square, so corners 0 and 2 lie opposite each other and their midpoint is the
        // centre, however the square is turned. The index must be below the particle count: a
        // failed expectation does not stop the read that follows.
        std::vector<TexturedVertex> corners;
        EXPECT_EQ(emitter.appendQuads(corners, emitter.getNodeToWorldTransform(), index + 1), index + 1);
        return (corners[index * 4].position + corners[index * 4 + 2].position) * 0.5f;
    }
};

TEST_F(ParticleEmitterTest, FixturesLoadTheirTexturesAndBlending) {
    ParticleEmitter* gravity = addFixture("gravity.plist");
    ParticleEmitter* radius = addFixture("radius.plist");
    ASSERT_TRUE(gravity && radius);
    // star.png beside the plist; ring.png is not there, so the embedded 4 × 4 picture stands in.
    EXPECT_EQ(gravity->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(radius->getTexture()->getPixelsWide(), 4);
    // Vertex colours are premultiplied, so the file's SRC_ALPHA source factor becomes ONE.
    EXPECT_EQ(gravity->getBlendFunc(), (BlendFunc{BlendFunc::One, BlendFunc::One}));
    EXPECT_EQ(radius->getBlendFunc(), BlendFunc::alphaPremultiplied());
    // The plist's source position becomes the position of the node itself.
    EXPECT_EQ(gravity->getPosition(), (Vec2{160, 240}));
    EXPECT_TRUE(gravity->isActive());
}

// The parameter comes in through WithParamInterface because the base class is already a test;
// TestWithParam would bring in a second Test base.
class ParticleEmitterBrokenFile : public ParticleEmitterTest, public ::testing::WithParamInterface<FixtureEdit> {};

TEST_P(ParticleEmitterBrokenFile, YieldsNullAndALogLineNamingTheFile) {
    const FixtureEdit& c = GetParam();
    const std::string xml = c.apply();
    // mkdtemp writes the folder's final name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/particles-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/" + c.name + ".plist";
    // The new folder holds nothing but the plist. star.png is therefore not beside it, and the
    // cases with broken embedded data get as far as the decoder.
    ASSERT_TRUE(FileSystem::instance().writeBytes(path, xml.data(), xml.size()));
    test::LogCapture log;
    EXPECT_EQ(ParticleEmitter::create(path), nullptr);
    // Cleaned up before the checks on the log, since the ASSERT below leaves the test when it
    // fails.
    std::filesystem::remove_all(folder);
    // One failure gives one log line. This is an ASSERT because the lines below read the first
    // entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("PARTICLE: "), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(path), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.message), std::string::npos) << log.lines()[0];
}

// The empty picture entry as the gravity fixture spells it; the edits below must find exactly this
// text to put their own data in its place.
const std::string EmptyData = "<key>textureImageData</key><string></string>";

INSTANTIATE_TEST_SUITE_P(
    ParticleEmitter, ParticleEmitterBrokenFile,
    ::testing::Values(
        FixtureEdit{"not_xml", "</dict>", "", "not XML"},
        FixtureEdit{"missing_keys", "<key>duration</key><real>0.5</real>", "", "duration"},
        FixtureEdit{"missing_texture", "star.png", "nowhere.png", "nowhere.png"},
        FixtureEdit{"bad_base64", EmptyData, "<key>textureImageData</key><string>H4sI%%%%</string>", "not base64"},
        FixtureEdit{"bad_gzip", EmptyData, "<key>textureImageData</key><string>H4sIAAAAAAAAA2tpYWVkAAAA</string>",
                    "not a complete gzip stream"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleEmitterTest, MissingFileYieldsNullAndALogLine) {
    test::LogCapture log;
    EXPECT_EQ(ParticleEmitter::create("effects/none.plist"), nullptr);
    EXPECT_TRUE(log.contains("PARTICLE: effect missing (effects/none.plist)"));
}

// `alive` and `active` are the state after `frames` frames of `dt` seconds each.
struct EmissionCase {
    const char* name;
    float rate;
    int maxParticles;
    float duration;
    float dt;
    int frames;
    std::size_t alive;
    bool active;
};

void PrintTo(const EmissionCase& c, std::ostream* os) {
    *os << c.name;
}

class ParticleEmitterEmission : public ParticleEmitterTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(ParticleEmitterEmission, EmitsTheRateUntilTheCapOrTheEnd) {
    const EmissionCase& c = GetParam();
    // Particles of this config live 100 s, far longer than any case runs, so none die and the
    // living count equals the number emitted.
    ParticleConfig config = stillConfig(c.maxParticles);
    config.emissionRate = c.rate;
    config.duration = c.duration;
    ParticleEmitter* emitter = ParticleEmitter::createWithConfig(config, nullptr);
    scene().addChild(emitter);
    runFrames(c.frames, c.dt);
    EXPECT_EQ(emitter->getParticleCount(), c.alive);
    EXPECT_EQ(emitter->isActive(), c.active);
}

// The counts are rate times emitting time, cut at the cap. With a duration of 0.3 s and frames of
// 0.25 s, the second frame emits only for its first 0.05 s: 50 × 0.3 = 15, not the 25 that two
// whole frames would give. A capped emitter still counts as active, while a duration of zero emits
// nothing and ends at once. A duration of -1 sets no end.
INSTANTIATE_TEST_SUITE_P(
    ParticleEmitter, ParticleEmitterEmission,
    ::testing::Values(EmissionCase{"a_second_at_sixty_frames", 50, 100, -1, 1.0f / 60, 60, 50, true},
                      EmissionCase{"half_a_second_at_sixty_frames", 50, 100, -1, 1.0f / 60, 30, 25, true},
                      EmissionCase{"long_frames", 50, 100, -1, 0.25f, 4, 50, true},
                      EmissionCase{"capped", 50, 10, -1, 1.0f / 60, 60, 10, true},
                      // The frame that crosses the end emits only for its part before the end.
                      EmissionCase{"duration_ends_emission", 50, 100, 0.5f, 1.0f / 60, 60, 25, false},
                      EmissionCase{"duration_inside_a_long_frame", 50, 100, 0.3f, 0.25f, 4, 15, false},
                      EmissionCase{"zero_duration", 50, 100, 0, 1.0f / 60, 10, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleEmitterTest, EmitterAtItsCapSavesUpNoBurst) {
    ParticleConfig config = stillConfig(10);
    config.emissionRate = 10;
    ParticleEmitter* emitter = ParticleEmitter::createWithConfig(config, nullptr);
    scene().addChild(emitter);
    runFrames(20, 0.1f); // full after 1 s, then waiting for 1 s
    ASSERT_EQ(emitter->getParticleCount(), 10u);
    // Raising the cap makes room for ten more. The next 0.1 s frame at 10 per second may add just
    // one; had the second spent waiting been saved up, the count would jump to 20.
    emitter->setTotalParticles(20);
    runFrames(1, 0.1f);
    EXPECT_EQ(emitter->getParticleCount(), 11u);
}

TEST_F(ParticleEmitterTest, GravityParticleFollowsVelocityThenPosition) {
    ParticleEmitter* emitter = ParticleEmitter::createWithConfig(exactGravity(), nullptr);
    scene().addChild(emitter);
    runFrames(1, 0.1f); // five born at (160, 240)
    ASSERT_EQ(emitter->getParticleCount(), 5u);
    // Newborn particles do not move in the frame that emits them, so this frame is their first
    // step. Velocity changes first, 120 - 200 × 0.1 = 100, and the position then uses the new
    // value: 240 + 100 × 0.1 = 250. The other order would give 252.
    runFrames(1, 0.1f);
    const ParticleEmitter::Particle& p = emitter->getParticles()[0];
    EXPECT_NEAR(p.velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, 100.0f, 1e-3f);
    EXPECT_NEAR(p.position.x, 160.0f, 1e-3f);
    EXPECT_NEAR(p.position.y, 250.0f, 1e-3f);
    // Size, spin and colour run evenly from start to finish over the life. After 0.1 s of 0.8 s an
    // eighth is done: 24 - 20 / 8 = 21.5 for size, 180 / 8 = 22.5 for spin and 1 - 1 / 8 = 0.875
    // for alpha.
    EXPECT_NEAR(p.size, 21.5f, 1e-4f);
    EXPECT_NEAR(p.spin, 22.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.875f, 1e-5f);
    EXPECT_NEAR(p.life, 0.7f, 1e-5f);
}

// With gravity and the variances off, only the two accelerations can change the velocity. A
// particle at the origin has no direction to it, so that step must leave the velocity as it is
// instead of dividing by a zero length.
TEST_F(ParticleEmitterTest, RadialAndTangentialAccelerationsTurnAroundTheOrigin) {
    ParticleConfig config = exactGravity();
    config.gravity = {};
    config.angle = {0.0f, 0.0f}; // flying along +x, away from the origin
    config.radialAcceleration = {100.0f, 0.0f};
    config.tangentialAcceleration = {50.0f, 0.0f};
    ParticleEmitter* emitter = ParticleEmitter::createWithConfig(config, nullptr);
    scene().addChild(emitter);
    // Three frames make two steps, because the first one only gives birth.
    runFrames(3, 0.1f);
    const ParticleEmitter::Particle& p = emitter->getParticles()[0];
    // Step 1 starts at the origin (no direction): only the start speed. Step 2: +x radial, +y tangential.
    EXPECT_NEAR(p.velocity.x, 120.0f + 100.0f * 0.1f, 1e-3f);
    EXPECT_NEAR(p.velocity.y, 50.0f * 0.1f, 1e-3f);
    // The first step moves 120 × 0.1 = 12 and the second, with the raised speed, 130 × 0.1 = 13.
    EXPECT_NEAR(p.position.x, 160.0f + 12.0f + 13.0f, 1e-3f);
    EXPECT_NEAR(p.position.y, 240.0f + 0.5f, 1e-3f);
}

TEST_F(ParticleEmitterTest, RadiusParticleCirclesInwardsOverItsLife) {
    // One particle with exact values: the radius shrinks by (100 - 20) / 2 = 40 points each
    // second. The position is the origin minus the direction of the angle times the radius, which
    // is why angle 90 lies below the origin and angle 180 to its right.
    ParticleConfig config = stillConfig(1);
    config.mode = ParticleConfig::Mode::Radius;
    config.angle = {90.0f, 0.0f};
    config.lifespan = {2.0f, 0.0f};
    config.maxRadius = {100.0f, 0.0f};
    config.minRadius = {20.0f, 0.0f};
    config.rotatePerSecond = {90.0f, 0.0f};
    ParticleEmitter* emitter = ParticleEmitter::createWithConfig(config, nullptr);
    emitter->setPosition(300, 400);
    scene().addChild(emitter);
    // Half a second long, yet the particle is still at its starting angle and radius afterwards,
    // since it does not age in the frame of its birth.
    runFrames(1, 0.5f);
    // Born at angle 90, radius 100: below the origin.
    EXPECT_NEAR(emitter->getParticles()[0].position.x, 300.0f, 1e-3f);
    EXPECT_NEAR(emitter->getParticles()[0].position.y, 300.0f, 1e-3f);
    runFrames(1, 1.0f);
    // One second on: angle 180, radius 100 - 40 = 60, so to the right of the origin.
    const ParticleEmitter::Particle& p = emitter->getParticles()[0];
    EXPECT_NEAR(p.radius, 60.0f, 1e-3f);
    EXPECT_NEAR(p.position.x, 360.0f, 1e-3f);
    EXPECT_NEAR(p.position.y, 400.0f, 1e-3f);
}

// Compares the floats exactly: the same seed and the same frames must repeat every value bit for
// bit. The other seed shows that the values depend on the generator at all.
TEST_F(ParticleEmitterTest, SameSeedSameParticles) {
    auto run = [this](uint32_t seed) {
        Random::instance().seed(seed);
        ParticleEmitter* emitter = addFixture("gravity.plist");
        runFrames(20);
        std::vector<float> values;
        for (const ParticleEmitter::Particle& p : emitter->getParticles()) {
            values.insert(values.end(), {p.position.x, p.position.y, p.size, p.spin, p.color.b, p.life});
        }
        // 20 frames are about 0.33 s and the effect emits for 0.5 s. Left in the scene, this
        // emitter would go on taking numbers from the shared generator during the next run and
        // change its result.
        emitter->removeFromParent();
        return values;
    };
    const std::vector<float> first = run(7);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleEmitterTest, VariancesStayInsideTheirRanges) {
    Random::instance().seed(3);
    ParticleEmitter* emitter = addFixture("gravity.plist");
    // One frame of 0.5 s at 50 per second gives birth to all 25 at once. They have not aged yet,
    // so the values below are pure start values: size 24 ± 6, blue 0.6 ± 0.2 and life 0.8 ± 0.2.
    // The vertical source variance is zero, so y is the same for all.
    runFrames(1, 0.5f);
    ASSERT_EQ(emitter->getParticleCount(), 25u);
    float smallest = 100.0f;
    float largest = 0.0f;
    for (const ParticleEmitter::Particle& p : emitter->getParticles()) {
        EXPECT_GE(p.size, 18.0f);
        EXPECT_LE(p.size, 30.0f);
        EXPECT_GE(p.color.b, 0.4f);
        EXPECT_LE(p.color.b, 0.8f);
        EXPECT_GE(p.life, 0.6f);
        EXPECT_LE(p.life, 1.0f);
        EXPECT_NEAR(p.position.y, 240.0f, 1e-3f);
        smallest = std::min(smallest, p.size);
        largest = std::max(largest, p.size);
    }
    // The range checks alone would also pass if the variance were ignored and every particle were
    // 24 wide.
    EXPECT_GT(largest - smallest, 4.0f) << "sizes do not vary";
}

TEST_F(ParticleEmitterTest, DurationEndsThenAutoRemoveTakesTheEmitterAway) {
    // Two emitters of the same effect, so that the auto-remove flag is the only difference between
    // them.
    ParticleEmitter* kept = addFixture("gravity.plist");
    ParticleEmitter* removed = addFixture("gravity.plist");
    ASSERT_TRUE(kept && removed);
    removed->setAutoRemoveOnFinish(true);
    // Holds a reference of its own, so the emitter can still be asked about its state after the
    // scene has let go of it.
    RefPtr<ParticleEmitter> watch(removed);
    runFrames(36); // 0.6 s: emission over, particles alive
    EXPECT_FALSE(removed->isActive());
    EXPECT_GT(removed->getParticleCount(), 0u);
    EXPECT_EQ(removed->getParent(), &scene());
    // The last particles are born by 0.5 s and live 1 s at most, so all are gone by 1.5 s.
    runFrames(60); // 1.6 s: every life (at most 1 s) is over
    EXPECT_TRUE(removed->isFinished());
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_TRUE(kept->isFinished());
    EXPECT_EQ(kept->getParent(), &scene());
}

TEST_F(ParticleEmitterTest, StartStopAndReset) {
    ParticleEmitter* emitter = ParticleEmitter::createWithConfig(stillConfig(100), nullptr);
    // One particle per frame of 1/60 s, in place of the config's rate that would fill the cap at
    // once. Ten frames then add ten, the stopped frames add none, and the restart adds ten more
    // beside those still alive. reset clears them and leaves the emitter active.
    emitter->setEmissionRate(60);
    scene().addChild(emitter);
    runFrames(10);
    emitter->stop();
    runFrames(10);
    EXPECT_FALSE(emitter->isActive());
    EXPECT_EQ(emitter->getParticleCount(), 10u);
    emitter->start();
    runFrames(10);
    EXPECT_EQ(emitter->getParticleCount(), 20u);
    emitter->reset();
    EXPECT_EQ(emitter->getParticleCount(), 0u);
    EXPECT_TRUE(emitter->isActive());
}

struct PositionCase {
    const char* name;
    PositionType type;
    bool moveParent;  // else the emitter moves
    bool followsMove; // the living particle is drawn 100 points further right afterwards
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.name;
}

class ParticleEmitterPositionType : public ParticleEmitterTest, public ::testing::WithParamInterface<PositionCase> {};

// Free particles stay where they were born in the world, relative ones are carried by the
// emitter's parent but not by the emitter, and grouped ones are carried by both.
TEST_P(ParticleEmitterPositionType, MovingEmitterOrParentMovesOnlyTheParticlesItHolds) {
    const PositionCase& c = GetParam();
    Node* holder = Node::create();
    holder->setPosition(50, 60);
    scene().addChild(holder);
    ParticleEmitter* emitter = ParticleEmitter::createWithConfig(stillConfig(1), nullptr);
    emitter->setPositionType(c.type);
    emitter->setPosition(100, 100);
    holder->addChild(emitter);
    runFrames(1);
    ASSERT_EQ(emitter->getParticleCount(), 1u);
    // The holder at (50, 60) and the emitter at (100, 100) inside it add up to (150, 160).
    const Vec2 before = drawnCenter(*emitter, 0);
    EXPECT_NEAR(before.x, 150.0f, 1e-3f);
    EXPECT_NEAR(before.y, 160.0f, 1e-3f);
    Node* moved = c.moveParent ? holder : static_cast<Node*>(emitter);
    moved->setPosition(moved->getPosition() + Vec2{100, 0});
    // A frame passes before the second reading, so that the update after the move is covered as
    // well as the drawing.
    runFrames(1);
    const Vec2 after = drawnCenter(*emitter, 0);
    EXPECT_NEAR(after.x, c.followsMove ? 250.0f : 150.0f, 1e-3f);
    EXPECT_NEAR(after.y, 160.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(ParticleEmitter, ParticleEmitterPositionType,
                         ::testing::Values(PositionCase{"free_emitter_moves", PositionType::Free, false, false},
                                           PositionCase{"free_parent_moves", PositionType::Free, true, false},
                                           PositionCase{"relative_emitter_moves", PositionType::Relative, false, false},
                                           PositionCase{"relative_parent_moves", PositionType::Relative, true, true},
                                           PositionCase{"grouped_emitter_moves", PositionType::Grouped, false, true},
                                           PositionCase{"grouped_parent_moves", PositionType::Grouped, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleEmitterTest, NewParticlesOfAMovedFreeEmitterStartAtItsNewPlace) {
    ParticleEmitter* emitter = ParticleEmitter::createWithConfig(stillConfig(2), nullptr);
    // One particle per frame: the first is born at the old place, the second at the new one. The
    // checks below rely on the list keeping the order of birth.
    emitter->setEmissionRate(60);
    emitter->setPosition(100, 100);
    scene().addChild(emitter);
    runFrames(1);
    emitter->setPosition(300, 100);
    runFrames(1);
    ASSERT_EQ(emitter->getParticleCount(), 2u);
    EXPECT_NEAR(drawnCenter(*emitter, 0).x, 100.0f, 1e-3f);
    EXPECT_NEAR(drawnCenter(*emitter, 1).x, 300.0f, 1e-3f);
}

TEST_F(ParticleEmitterTest, ParticlesDrawTexturedSquaresOnScreen) {
    ParticleEmitter* emitter = addFixture("gravity.plist");
    ASSERT_NE(emitter, nullptr);
    emitter->setPosition(320, 480);
    runFrames(3);
    ASSERT_GT(emitter->getParticleCount(), 0u);
    // The count is set back right before the drawing, so it covers this frame only. All particles
    // of the emitter must go out in a single draw call.
    renderer().resetDrawCallCount();
    const Image frame = drawScene();
    EXPECT_EQ(renderer().getDrawCallCount(), 1);
    // Born within 10 points of the origin and a few points up since, 18 points or more wide.
    int lit = 0;
    for (int y = 460; y < 510; ++y) {
        for (int x = 290; x < 350; ++x) {
            lit += pixelUp(frame, x, y).g > 128 ? 1 : 0;
        }
    }
    // The area of one square 18 points wide, the smallest size a particle of this effect can be
    // born with. The pixel checked next lies 180 points lower and must have stayed clear.
    EXPECT_GE(lit, 18 * 18);
    EXPECT_EQ(pixelUp(frame, 320, 300), (Color4B{0, 0, 0, 0}));
}

TEST_F(ParticleEmitterTest, StillSquareCoversItsPixelsWithTheParticleColour) {
    ParticleConfig config = stillConfig(1);
    // Start and finish are equal, so the particle's age has no effect on the colour.
    // Premultiplied, red becomes 1 × 0.5, which is 128 as a byte.
    config.startColor = config.finishColor = {1, 0, 0, 0.5f};
    ParticleEmitter* emitter = ParticleEmitter::createWithConfig(config, nullptr);
    emitter->setPosition(100, 100);
    scene().addChild(emitter);
    runFrames(1);
    const Image frame = drawScene();
    // The 8-point square around 100 covers pixels 96 to 103. The loop takes in a margin on all
    // sides, so a square that is one pixel too large or shifted fails too.
    for (int y = 90; y < 110; ++y) {
        for (int x = 90; x < 110; ++x) {
            const bool inside = x >= 96 && x < 104 && y >= 96 && y < 104;
            // Premultiplied half-transparent red over transparent black.
            ASSERT_EQ(pixelUp(frame, x, y), (inside ? Color4B{128, 0, 0, 128} : Color4B{0, 0, 0, 0}))
                << "at " << x << ", " << y;
        }
    }
}

} // namespace
} // namespace engine
