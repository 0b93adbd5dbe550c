#pragma once

#include "GUI/Form/Form.h"

namespace engine::ui {
class Widget;
} // namespace engine::ui

// The settings pop-up: music and sound switches (stored by the sound manager), the mail for parents behind
// the host's parental gate and, outside the home screen, the way home after a confirmation. Opened by the
// home screen and the room menu bar; removes itself when closed.
class SettingForm : public Form {
public:
    SettingForm();

    [[nodiscard]] bool init() override;

private:
    // Shows the on or off button of each switch as the sound manager has it.
    void showSwitches();
    // Shrinks the panel away, then removes the form.
    void close(engine::ui::Widget* closeButton);

    engine::Node* m_dimming = nullptr;
    engine::ui::Widget* m_panel = nullptr;
    engine::ui::Widget* m_musicOn = nullptr;
    engine::ui::Widget* m_musicOff = nullptr;
    engine::ui::Widget* m_soundOn = nullptr;
    engine::ui::Widget* m_soundOff = nullptr;
};
