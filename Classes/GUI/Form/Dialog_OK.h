#pragma once

#include "GUI/Form/DialogBase.h"

// The message box with one OK button. It ignores the back key; its handler hears the click before the box
// shrinks away.
class Dialog_OK : public DialogBase {
public:
    using DialogBase::DialogBase;

    [[nodiscard]] bool init() override;

private:
    void onOkButtonClicked();
};
