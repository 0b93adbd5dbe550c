#pragma once

#include "GUI/Form/DialogBase.h"

// The message box with a yes and a no button. The back key reaches it like any form. "Yes" is told to the
// handler only after the box has shrunk away, "no" at once.
class Dialog_YesNo : public DialogBase {
public:
    using DialogBase::DialogBase;

    [[nodiscard]] bool init() override;

private:
    void onYesButtonClicked();
    void onNoButtonClicked();
    void disableButtons();
};
