#pragma once

#include "GUI/Game/PhotoForm.h"

// The shot of the camera room as a magazine cover: the photo fills the cover's frame under its masthead
// and cover lines, and the whole cover is what is saved. Otherwise a photo form.
class MagazineForm : public PhotoForm {
public:
    MagazineForm(BgForm* background, PersonLayer* person);

protected:
    [[nodiscard]] const char* layoutFile() const override;
    [[nodiscard]] std::string logoPicture() const override;
    [[nodiscard]] engine::Vec2 logoPlace() const override { return {0.8f, 0.07f}; }
    void findPageNodes(LayoutNodes& layout) override;
    [[nodiscard]] engine::RenderTexture* savedPicture() override;
    [[nodiscard]] engine::Node* closingNode() override;
    void announceSaved() override;
};
