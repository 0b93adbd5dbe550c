#pragma once

#include "GUI/Form/Form.h"

// The 3 s loading picture shown over the hub while the game scene of the chosen room is on its way. The
// back key does nothing meanwhile.
class LoadingForm : public Form {
public:
    LoadingForm();

    [[nodiscard]] bool init() override;

private:
    void updateComplete(float dt);
};
