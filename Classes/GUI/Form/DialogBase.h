#pragma once

#include "GUI/Form/AlertHandler.h"
#include "GUI/Form/Form.h"

#include <string>

struct MessageBoxArg;

namespace engine::ui {
class Button;
class Widget;
} // namespace engine::ui

// The modal message box: the layout "messagebox.csb" (or "messagebox_cn.csb") over a dimming panel, the
// text, and the reward variant that shows the pending reward amount instead. Registered as WND_MESSAGEBOX;
// the newest box holds the slot. Dialog_OK and Dialog_YesNo choose the buttons and how they close.
class DialogBase : public Form {
public:
    explicit DialogBase(const MessageBoxArg& arg);

    [[nodiscard]] bool init() override;

protected:
    // The box's buttons act when the touch ends on them.
    static void onRelease(engine::ui::Button* button, std::function<void()> action);
    // Shrinks the panel, then removes the box from the running scene; `then` runs between the two.
    void closeBox(std::function<void()> then);

    std::string m_text;
    AlertHandler m_handler;
    engine::ui::Widget* m_panel = nullptr;
    engine::ui::Button* m_okButton = nullptr;
    engine::ui::Button* m_yesButton = nullptr;
    engine::ui::Button* m_noButton = nullptr;
};
