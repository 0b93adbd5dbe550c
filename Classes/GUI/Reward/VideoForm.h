#pragma once

#include "GUI/Form/Form.h"

namespace engine::ui {
class Widget;
} // namespace engine::ui

// The pop-up that offers a rewarded video. Mode 0 offers the tool-unlock video for a locked sub-menu item
// (its icon shown); mode 1 the gift-box video. It pays nothing itself: the host's finished video comes back
// as a notification to the room form or the hub. An item id of -1 keeps the form open after the request.
class VideoForm : public Form {
public:
    VideoForm(int mode, int itemId);

    [[nodiscard]] bool init() override;

    [[nodiscard]] int getMode() const { return m_mode; }

private:
    void onVideoButtonClicked();
    void onGiftVideoButtonClicked();
    void onCloseButtonClicked();
    // Shrinks the panel away, then removes the form.
    void close();

    int m_mode;
    int m_itemId;
    engine::ui::Widget* m_panel = nullptr;
    bool m_closing = false;
};
