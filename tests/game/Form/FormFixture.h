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

    static void pressBack() { support::pressBack(); }

    static void tap(engine::Vec2 point) { support::tap(point); }
};

} // namespace fixtures
