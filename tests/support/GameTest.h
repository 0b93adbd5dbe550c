#pragma once

#include "support/GlDriverPin.h"
#include "support/StageReset.h"
#include "support/TempFolder.h"

#include "App/ESceneID.h"
#include "App/SceneManager.h"
#include "App/SupLayout.h"
#include "App/createInitialised.h"
#include "Entity/EntityMgr.h"
#include "Entity/JsonReader.h"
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

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

namespace support {

// A form of any id with nothing in it, for the ids whose screens come later and to watch the framework.
class TestForm : public Form {
public:
    explicit TestForm(WINDOW_ID id) : Form(id) {}
};

// The game around a test: the built content with "res" searched as after the launch, the game's store in a
// folder of this test process, days counted in UTC, a 640 x 960 offscreen view (the process's open one, else
// one of the test's own; none for a test that runs the game's own frame loop, which opens its own), the keys
// every screen reads at their usual values (Chinese off, the back key on, no leave box), a fresh player, the
// scene manager at "no scene" and an empty running scene. A test that needs other values sets them after
// SetUp.
class GameTest : public ::testing::Test {
protected:
    explicit GameTest(bool withView = true) : m_withView(withView) {}

    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        useTestDataFolder();
        const char* assets = std::getenv("MAKEOVER_ASSETS");
        engine::FileSystem::instance().setSearchPaths({assets != nullptr ? assets : "assets", "res"});
        JsonReader::instance()->purgeAll();
        if (m_withView) {
            // One view per process: another test of the executable may have left its shared one open.
            if (engine::View::current() == nullptr) {
                m_ownView = engine::View::open("tests", 640, 960);
                ASSERT_NE(m_ownView, nullptr) << "no offscreen GL view";
            }
            m_view = engine::View::current();
        }
        useScreen({640.0f, 960.0f});

        engine::SettingsStore& store = engine::SettingsStore::instance();
        store.setBool("JumpLanguageType", false);
        store.setInt("Daoju_fan", 1);
        store.setBool("IsFANHUI", false);
        EntityMgr::instance()->clearPlayer();
        m_player = EntityMgr::instance()->createPlayer();

        SceneManager::instance()->onStatusChanged(SCENE_NONE);
        m_scene = engine::Scene::create();
        engine::Stage::instance().start(m_scene);
    }

    void TearDown() override {
        engine::NotificationCenter::instance().unsubscribeAll(this);
        engine::Stage::instance().reset();
        SceneManager::instance()->onStatusChanged(SCENE_NONE);
        m_view = nullptr;
        m_ownView.reset();
    }

    // A screen of these pixels with its adapted design area, as after a launch on it.
    void useScreen(engine::Size pixels) {
        engine::Stage& stage = engine::Stage::instance();
        stage.setWindowSizeInPixels(pixels);
        SupLayout::SupLayoutInit();
        stage.setDesignSize({SUP_DEFAULT_W, SUP_DEFAULT_H});
        if (m_view != nullptr) {
            m_view->setDesignResolution(stage.getDesignSize());
        }
    }

    static void clearKeys(std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            engine::SettingsStore::instance().removeKey(key);
        }
    }

    // Shows the scene of id through the scene manager and runs the frame that brings it on the stage.
    static void showScene(ESceneID id) {
        SceneManager::instance()->onStatusChanged(id);
        engine::Stage::instance().runFrame(FrameStep);
    }

    // A test form of id on the running scene.
    static TestForm* open(WINDOW_ID id, int z = 10) {
        TestForm* form = createInitialised<TestForm>(id);
        engine::Stage::instance().getRunningScene()->addChild(form, z);
        return form;
    }
    static Form* find(WINDOW_ID id) { return UIManager::instance()->findForm(id); }

    template <class T = engine::Node> static T* findIn(engine::Node* root, const std::string& name) {
        return engine::ui::findNode<T>(root, name);
    }

    static void tap(engine::Vec2 point) { support::tap(point); }
    static void pressBack() { support::pressBack(); }

    [[nodiscard]] engine::View* view() const { return m_view; }

    Player* m_player = nullptr;
    engine::Scene* m_scene = nullptr;

private:
    bool m_withView;
    engine::View* m_view = nullptr;
    std::unique_ptr<engine::View> m_ownView;
};

} // namespace support
