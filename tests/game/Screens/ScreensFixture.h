#pragma once

// The screens' tests run the real forms over the built assets: the assets folder and its "res" folder as search paths,
// the settings store in a folder of this process, an offscreen view for each test (unless the test runs the headless
// runner, which opens its own), the scene manager back at "no scene" and a fresh running scene.

#include "App/ESceneID.h"
#include "App/SceneManager.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"

#include "engine/core/FileSystem.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/platform/View.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NodeTree.h"
#include "support/GlDriverPin.h"
#include "support/StageReset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace screens {

inline std::string assetsFolder() {
    const char* assets = std::getenv("MAKEOVER_ASSETS");
    return assets ? assets : "assets";
}

// Once per process: the search paths and the data folder.
inline void prepareProcess() {
    static const bool prepared = [] {
        std::string data = (std::filesystem::temp_directory_path() / "makeover-screens-XXXXXX").string();
        if (mkdtemp(data.data()) != nullptr) {
            engine::FileSystem::instance().setUserDataDir(data);
        }
        engine::FileSystem::instance().setSearchPaths({assetsFolder(), assetsFolder() + "/res"});
        return true;
    }();
    (void)prepared;
}

class ScreensTest : public ::testing::Test {
protected:
    explicit ScreensTest(bool withView = true) : m_withView(withView) {}

    void SetUp() override {
        prepareProcess();
        if (m_withView) {
            m_view = engine::View::open("screens", 640, 960);
            ASSERT_NE(m_view, nullptr);
        }
        SupLayout::SupLayoutInit();
        engine::SettingsStore& store = engine::SettingsStore::instance();
        store.setBool("JumpLanguageType", false);
        store.setInt("Daoju_fan", 1);
        store.setBool("IsFANHUI", false);
        m_player = EntityMgr::instance()->createPlayer();
        m_player->m_rewardPending = false;
        m_player->m_pendingRewardAmount = 0;
        m_player->m_fromHome = false;
        SceneManager::instance()->onStatusChanged(SCENE_NONE);
        m_scene = engine::Scene::create();
        engine::Stage::instance().start(m_scene);
    }
    void TearDown() override {
        engine::NotificationCenter::instance().unsubscribeAll(this);
        engine::Stage::instance().reset();
        SceneManager::instance()->onStatusChanged(SCENE_NONE);
        m_view.reset();
    }

    // Switches the scene manager to the scene and runs the frame that brings it on.
    void enterScene(ESceneID id) {
        SceneManager::instance()->onStatusChanged(id);
        support::runFrames(1);
    }

    static void tap(engine::Vec2 point) { support::tap(point); }

    static void pressBack() { support::pressBack(); }

    template <class T = engine::Node> static T* findIn(engine::Node* root, const std::string& name) {
        return engine::ui::findNode<T>(root, name);
    }

    Player* m_player = nullptr;
    engine::Scene* m_scene = nullptr;

private:
    bool m_withView;
    std::unique_ptr<engine::View> m_view;
};

} // namespace screens
