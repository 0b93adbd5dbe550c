#pragma once

#include "App/SceneBase.h"

class Form;

// The house hub: it holds the hub form and plays the hub music (id 1) from its construction on.
class SelectScene : public SceneBase {
public:
    // Autoreleased; null when it cannot be built.
    [[nodiscard]] static SelectScene* create();
    SelectScene();
    bool init();

    // The hub form, or null when it could not be made.
    [[nodiscard]] Form* getSelectForm() const { return m_selectForm; }
    void AfterWaveActionToDo() {}

private:
    Form* m_selectForm = nullptr;
};
