#pragma once

#include "GUI/Form/Form.h"

#include "engine/core/RefCounted.h"
#include "engine/scene/RenderTexture.h"

#include <string>

class BgForm;
class LayoutNodes;
class PersonLayer;

namespace engine::ui {
class Widget;
}

// The photo of the customer before her backdrop, with the game's logo on it, shown in a frame. The player
// saves it to the device's gallery or sends it by e-mail, both through the host: the picture is written to
// the path the host gives and the host hears of it a second later. Only a picture that was really written
// says "saved" and earns anything: the first e-mail pays 100 gold (once per player, shared with the
// magazine), and the first e-mail of a saved picture pays another 100. Lives until closed.
class PhotoForm : public Form {
public:
    static constexpr int kEmailReward = 100;
    static constexpr int kPhotoReward = 100;
    // Where the file is handed to the host after it was written.
    static constexpr float kFlushDelay = 1.0f;

    PhotoForm(BgForm* background, PersonLayer* person);

    bool init() override;

    void onCloseButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onPhotoButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onEmailButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // Writes the picture to the host's path the first time; true when this form's file exists. A missing
    // path or a failed or empty write is logged and gives false.
    bool saveCapturePicture();
    // Tells the host the file exists; it then counts as saved.
    void FlushCapturePicture();
    // A saved file waiting for its e-mail goes to the host, and the rewards follow.
    void CapturePictureComplete();
    void CameraFinishRandomPlaySound();

    [[nodiscard]] const std::string& getSavedPath() const { return m_strCurrPath; }
    [[nodiscard]] bool isSaved() const { return m_saved; }
    [[nodiscard]] bool isEmailWaiting() const { return m_email; }
    // The composed photo: backdrop, customer and logo, the window's size.
    [[nodiscard]] engine::RenderTexture* getPhoto() const { return m_photo.get(); }

protected:
    PhotoForm(WINDOW_ID id, BgForm* background, PersonLayer* person);

    // What the two kinds of photo form do their own way.
    [[nodiscard]] virtual const char* layoutFile() const;
    [[nodiscard]] virtual std::string logoPicture() const;
    // As fractions of the window.
    [[nodiscard]] virtual engine::Vec2 logoPlace() const { return {0.75f, 0.07f}; }
    // Looks up the nodes of the page beyond the frame's own.
    virtual void findPageNodes(LayoutNodes& /*layout*/) {}
    // The picture written to the gallery.
    [[nodiscard]] virtual engine::RenderTexture* savedPicture();
    // The node the closing shrink runs on.
    [[nodiscard]] virtual engine::Node* closingNode();
    // After a successful save: the pop-up ad, then the "saved" message.
    virtual void announceSaved();
    void showSavedMessage();

    engine::ui::Widget* m_page = nullptr;
    engine::Vec2 m_pagePos;
    engine::ui::Widget* m_photoPanel = nullptr;

private:
    void addPictureImg();
    void payGold(int amount);
    void showPhotoReward();

    BgForm* m_background;
    PersonLayer* m_person;
    engine::ui::Widget* m_emailHint = nullptr;
    engine::ui::Widget* m_closeButton = nullptr;
    engine::RefPtr<engine::RenderTexture> m_photo;
    std::string m_strCurrPath;
    bool m_email = false;
    bool m_saved = false;
};
