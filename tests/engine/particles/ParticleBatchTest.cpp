/*
 * Checks a node that draws several particle emitters together, by rendering real frames and
 * reading back pixels and the draw call count. The fixture supplies one white texture and emitters
 * whose particles do not move, so the place and colour of each square are known beforehand.
 * Capacity, the choice of accepted children and blending are tested separately.
 */
#include "engine/particles/ParticleBatch.h"

#include "ParticleFixtures.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

using particle_test::stillConfig;
using support::runFrames;

class ParticleBatchTest : public particle_test::ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        // A single opaque white pixel leaves the colour of a square to the particle's own colour.
        const uint8_t white[4] = {255, 255, 255, 255};
        m_texture = Texture2D::create(white, 1, 1, true);
    }

    // An emitter of `count` still white squares at (x, 100), grouped so that it draws where it stands.
    ParticleEmitter* emitterAt(float x, int count, Texture2D* texture) const {
        ParticleEmitter* emitter = ParticleEmitter::createWithConfig(stillConfig(count), texture);
        emitter->setPositionType(ParticleConfig::PositionType::Grouped);
        emitter->setPosition(x, 100);
        return emitter;
    }

    Texture2D* texture() const { return m_texture.get(); }

private:
    // Held for the whole test, so emitters and batch can share the very same texture object.
    RefPtr<Texture2D> m_texture;
};

// Two emitters of 10 particles need 20 places. With a capacity of 10 the first fills the batch and
// the second must stay invisible.
struct CapacityCase {
    const char* name;
    std::size_t capacity;
    bool secondDrawn;
};

void PrintTo(const CapacityCase& c, std::ostream* os) {
    *os << c.name;
}

class ParticleBatchCapacity : public ParticleBatchTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(ParticleBatchCapacity, DrawsItsEmittersInOneCallUpToItsCapacity) {
    ParticleBatch* batch = ParticleBatch::create(texture(), GetParam().capacity);
    batch->addChild(emitterAt(100, 10, texture()));
    batch->addChild(emitterAt(200, 10, texture()));
    // Moves the emitters from height 100 to 150, where the pixels are read, so the batch's own
    // position must reach its children.
    batch->setPosition(0, 50);
    scene().addChild(batch);
    runFrames(1);
    // Reset after the frame, so the count covers drawScene alone.
    renderer().resetDrawCallCount();
    const Image frame = drawScene();
    EXPECT_EQ(renderer().getDrawCallCount(), 1);
    EXPECT_EQ(pixelUp(frame, 100, 150), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(pixelUp(frame, 200, 150).a, GetParam().secondDrawn ? 255 : 0);
    // Halfway between the two emitters the ground must stay untouched.
    EXPECT_EQ(pixelUp(frame, 150, 150).a, 0);
}

INSTANTIATE_TEST_SUITE_P(ParticleBatch, ParticleBatchCapacity,
                         ::testing::Values(CapacityCase{"room_for_all", 20, true},
                                           CapacityCase{"room_for_the_first", 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleBatchTest, RefusesOtherTexturesAndOtherNodes) {
    ParticleBatch* batch = ParticleBatch::create(texture(), 100);
    batch->setName("sparkles");
    // The same size as the fixture's texture but a different object, which is enough for the batch
    // to refuse it.
    const uint8_t red[4] = {255, 0, 0, 255};
    test::LogCapture log;
    batch->addChild(emitterAt(0, 1, Texture2D::create(red, 1, 1, true)));
    batch->addChild(Node::create());
    // Both refusals leave the batch empty, and each is logged with the name set above.
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("PARTICLE: emitter not added (sparkles)"));
    EXPECT_TRUE(log.contains("PARTICLE: child not added (sparkles)"));
}

TEST_F(ParticleBatchTest, TakesTheBlendOfItsFirstEmitter) {
    ParticleConfig grey = stillConfig(1);
    // A quarter per channel leaves room for adding: the ground and two squares give 0.75, and 0.75
    // * 255 is about 191, still below the limit of 255.
    grey.startColor = grey.finishColor = {0.25f, 0.25f, 0.25f, 1};
    ParticleBatch* batch = ParticleBatch::create(texture(), 10);
    ParticleEmitter* additive = ParticleEmitter::createWithConfig(grey, texture());
    additive->setBlendFunc({BlendFunc::One, BlendFunc::One});
    batch->addChild(additive);
    // Keeps its own blend function, which must give way to that of the emitter added first.
    batch->addChild(ParticleEmitter::createWithConfig(grey, texture()));
    scene().addChild(batch);
    runFrames(1);
    // The scene is visited by hand after this clear, so the squares have a grey ground to add to.
    renderer().clear({0.25f, 0.25f, 0.25f, 1});
    scene().visit(renderer(), AffineTransform::identity());
    const Image frame = captureScreen();
    // Both grey squares add onto the grey ground; with the second emitter's own blend it would just cover.
    EXPECT_NEAR(pixelUp(frame, 0, 0).r, 191, 1);
}

} // namespace
} // namespace engine
