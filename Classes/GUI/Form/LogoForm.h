#pragma once

#include "GUI/Form/Form.h"

// The first screen: the studio mark on white for 3 s over the loading picture, then the home scene.
class LogoForm : public Form {
public:
    LogoForm();

    [[nodiscard]] bool init() override;

private:
    void goHome(float dt);
};
