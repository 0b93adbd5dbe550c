#pragma once

#include "Entity/EGameRoom.h"
#include "GUI/Form/Form.h"

#include <string>

namespace engine::ui {
class ImageView;
}

// The room behind the customer: the room's panel of "Background.csb" (with the light rays in the spa and the
// make-up room), and in the camera room the photo backdrop beside it. The results panels of the same file
// show behind a room's results.
class BgForm : public Form {
public:
    explicit BgForm(EGameRoom room);

    bool init() override;

    void RefreshBackground(const std::string& roomPicture, const std::string& photoPicture);
    // The room panel, or (false) the photo backdrop.
    void ChangeCameraBg(bool showRoom);
    void ChangeBgScale(float scale);
    // The root's "Panel_<n>", scaled to the screen, shown or hidden.
    void setJiesuanBGVisual(int n, bool visible);
    // The same, remembered as the results background.
    void setJiesuanBg(int n, bool visible);
    // The background as drawn now on a picture of the window's size, without the results background.
    [[nodiscard]] engine::RenderTexture* getPictureRender() override;

    [[nodiscard]] EGameRoom getRoom() const { return m_room; }
    [[nodiscard]] engine::Node* getRoomPanel() const { return m_roomPanel; }
    [[nodiscard]] bool isJiesuanBgShown() const { return m_jiesuanBg; }

private:
    EGameRoom m_room;
    engine::Node* m_roomPanel = nullptr;
    engine::ui::ImageView* m_background = nullptr;
    engine::Node* m_photoPanel = nullptr;
    engine::ui::ImageView* m_photo = nullptr;
    bool m_jiesuanBg = false;
};
