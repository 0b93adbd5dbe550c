#pragma once

#include <string>

class Form;
namespace engine::ui {
class Widget;
}

// What the logo and the loading forms share: the layout "logo.csb" with the waving girl and the animated
// "Loading", laid out for the screen and added to the form.
class LoadingScreen {
public:
    // `file` is the layout's path as the form asks for it. The layout's root, added to the form; null,
    // logged, when the layout is unusable.
    [[nodiscard]] static engine::ui::Widget* build(Form& form, const std::string& file);
};
