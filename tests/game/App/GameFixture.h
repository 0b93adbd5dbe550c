#pragma once

#include "../Entity/TableFixtures.h"

#include "App/SceneManager.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/JsonReader.h"

#include "engine/core/FileSystem.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/render/GlTestFixture.h"
#include "support/GlDriverPin.h"
#include "support/StageReset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>

namespace fixtures {

// The game around a test: the offscreen view, the built content with "res" searched as after the launch, the
// game's store in a folder of this test process, days counted in UTC, the player made, and no scene shown yet.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(engine::test::sharedView(), nullptr) << "no offscreen GL view";
        useScreen({640.0f, 960.0f});
        setenv("TZ", "UTC", 1);
        tzset();
        const char* assets = std::getenv("MAKEOVER_ASSETS");
        engine::FileSystem::instance().setSearchPaths({assets != nullptr ? assets : "assets", "res"});
        JsonReader::instance()->purgeAll();
        useTestDataFolder();
        EntityMgr::instance()->createPlayer();
        SceneManager::instance()->onStatusChanged(SCENE_NONE);
    }

    // A screen of these pixels with its adapted design area, as after a launch on it.
    static void useScreen(engine::Size pixels) {
        engine::Stage& stage = engine::Stage::instance();
        stage.setWindowSizeInPixels(pixels);
        SupLayout::SupLayoutInit();
        stage.setDesignSize({SUP_DEFAULT_W, SUP_DEFAULT_H});
        engine::test::sharedView()->setDesignResolution(stage.getDesignSize());
    }

    static void clearKeys(std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            engine::SettingsStore::instance().removeKey(key);
        }
    }

    // Shows the scene of id and runs the frame that brings it on the stage.
    static void showScene(ESceneID id) {
        SceneManager::instance()->onStatusChanged(id);
        engine::Stage::instance().runFrame(support::FrameStep);
    }
};

} // namespace fixtures
