/*
 * Supplies the pieces in which a magazine cover differs from its base, PhotoForm: layout, logo,
 * saved picture, closing node and saved message.
 */
#include "GUI/Game/MagazineForm.h"

#include "GUI/Form/LayoutNodes.h"
#include "Platform/SupSDK.h"

MagazineForm::MagazineForm(BgForm* background, PersonLayer* person) : PhotoForm(WND_MAGAZINE, background, person) {}

const char* MagazineForm::layoutFile() const {
    return "magazine_cn.csb";
}

std::string MagazineForm::logoPicture() const {
    return "logo.png";
}

void MagazineForm::findPageNodes(LayoutNodes& layout) {
    // The masthead and the cover lines: saved with the page they lie on.
    (void)layout.find("Image_middle", m_page);
    (void)layout.find("Image_top", m_page);
}

engine::RenderTexture* MagazineForm::savedPicture() {
    // The page is drawn alone into a window-sized texture, so nothing outside m_page gets into the
    // picture. It is cleared to transparent first, and null goes back to the caller if the texture
    // cannot be made.
    engine::RenderTexture* page =
        engine::RenderTexture::create(static_cast<int>(m_windowSize.width), static_cast<int>(m_windowSize.height));
    if (!page) {
        return nullptr;
    }
    page->beginWithClear({0.0f, 0.0f, 0.0f, 0.0f});
    page->draw(*m_page);
    page->end();
    return page;
}

engine::Node* MagazineForm::closingNode() {
    return this;
}

void MagazineForm::announceSaved() {
    showSavedMessage();
    SupSDK::instance()->showPopAD("save");
}
