/*
 * Brings a test to the point where widgets can be drawn and touched, and clears up after it.
 * Set-up builds on the GL fixture, fills the shared picture caches and starts a scene; a test then
 * adds nodes to that scene and sends touches through the stage's own dispatcher, not to a widget
 * directly. Both environment variables read in SetUp must be set.
 */
#pragma once

// Shared by the widget, loader, timeline and scroll tests: a GL view for the pictures, search paths over
// the fixtures, plain-coloured pictures under the names the fixtures use, a running scene, and touches.

#include "engine/core/EventDispatcher.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Stage.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/render/GlTestFixture.h"
#include "support/StageReset.h"

#include <cstdlib>
#include <string>

namespace ui_test {

inline std::string fixtureFolder() {
    // __FILE__ is this header's path whichever test includes it, so "a/ui/UiFixture.h" gives
    // "a/ui/fixtures".
    const std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/fixtures";
}

class UiTest : public engine::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        const char* assets = std::getenv("MAKEOVER_ASSETS");
        const char* source = std::getenv("MAKEOVER_SOURCE");
        // A fatal failure in SetUp makes gtest skip the test body, and it keeps a null pointer
        // from reaching std::string below.
        ASSERT_NE(assets, nullptr);
        ASSERT_NE(source, nullptr);
        engine::FileSystem::instance().setSearchPaths({fixtureFolder(), fixtureFolder() + "/broken",
                                                       std::string(source) + "/tests/engine/anim/fixtures", assets});
        // Pictures of distinct sizes, so a test can tell which one a widget shows.
        addPicture("red.png", 40, 20, {255, 0, 0, 255});
        addPicture("green.png", 30, 10, {0, 255, 0, 255});
        addPicture("blue.png", 20, 40, {0, 0, 255, 255});
        addPicture("digits.png", 80, 16, {255, 255, 255, 255});
        engine::Texture2D* sheet = addPicture("sheet.png", 64, 64, {255, 255, 0, 255});
        engine::SpriteFrameCache::instance().addFrame("frame_a",
                                                      engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 16, 24)));
        m_scene = engine::Scene::create();
        engine::Stage::instance().start(m_scene);
    }
    void TearDown() override {
        // The caches outlive a test, so they are emptied here, before the base class takes down
        // its part.
        engine::SpriteFrameCache::instance().clear();
        engine::TextureCache::instance().clear();
        GlTest::TearDown();
    }

    static engine::Texture2D* addPicture(const std::string& name, int width, int height, engine::Color4B color) {
        return engine::TextureCache::instance().add(name, solidImage(width, height, color));
    }

    // Valid only once SetUp has run; until then the pointer is null.
    [[nodiscard]] engine::Scene& scene() const { return *m_scene; }

    // With the default id, a press, its moves and its lift belong to one touch; pass other ids for
    // several fingers.
    static void touch(engine::TouchPhase phase, engine::Vec2 at, int id = 1) {
        engine::Stage::instance().getEventDispatcher().dispatchTouch(phase, id, at);
    }
    static void press(engine::Vec2 at, int id = 1) { touch(engine::TouchPhase::Began, at, id); }
    static void moveTo(engine::Vec2 at, int id = 1) { touch(engine::TouchPhase::Moved, at, id); }
    static void lift(engine::Vec2 at, int id = 1) { touch(engine::TouchPhase::Ended, at, id); }

private:
    engine::Scene* m_scene = nullptr;
};

} // namespace ui_test
