#pragma once

#include "../App/GameFixture.h"

#include "App/createInitialised.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"

#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"

namespace fixtures {

// A form of any id with nothing in it, for the ids whose screens come later and to watch the framework.
class TestForm : public Form {
public:
    explicit TestForm(WINDOW_ID id) : Form(id) {}
};

class FormTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::SettingsStore& store = engine::SettingsStore::instance();
        store.setBool("JumpLanguageType", false);
        store.setInt("Daoju_fan", 1);
        store.setBool("IsFANHUI", false);
    }

    // A test form of id on the running scene.
    static TestForm* open(WINDOW_ID id, int z = 10) {
        TestForm* form = createInitialised<TestForm>(id);
        engine::Stage::instance().getRunningScene()->addChild(form, z);
        return form;
    }
    static Form* find(WINDOW_ID id) { return UIManager::instance()->findForm(id); }

    // A press and a release of the back key, delivered on one frame.
    static void pressBack() {
        engine::Stage& stage = engine::Stage::instance();
        stage.queueKey(engine::KeyCode::Back, engine::KeyPhase::Pressed);
        stage.queueKey(engine::KeyCode::Back, engine::KeyPhase::Released);
        stage.runFrame(support::FrameStep);
    }

    // A touch down and up at a point (design points), each on its own frame.
    static void tap(engine::Vec2 point) {
        engine::Stage& stage = engine::Stage::instance();
        stage.queueTouch(engine::TouchPhase::Began, 0, point);
        stage.runFrame(support::FrameStep);
        stage.queueTouch(engine::TouchPhase::Ended, 0, point);
        stage.runFrame(support::FrameStep);
    }
};

} // namespace fixtures
