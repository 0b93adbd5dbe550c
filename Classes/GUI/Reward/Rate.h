#pragma once

#include "GUI/Form/Form.h"

// The pop-up that asks the player to rate the game: "Img_Get" pays 50 gold once, hides the hub's rating
// icon for good and opens the host's rating page; the form then closes by itself. Opened by the hub's
// rating icon.
class Rate : public Form {
public:
    Rate();

    [[nodiscard]] bool init() override;

    // The form unless one is open; the caller adds it.
    [[nodiscard]] static Rate* create();

private:
    void onGet(engine::ui::Widget* button);
    void closeLater(float delay);

    bool m_closing = false;
};
