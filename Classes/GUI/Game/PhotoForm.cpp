/*
 * Composes a photo by drawing the captures of the backdrop and the customer, then the logo, into a
 * render texture of the window's size, whose sprite is shown in the frame's panel. Saving runs in
 * steps: saveCapturePicture writes the file and sets m_strCurrPath, FlushCapturePicture tells the
 * host after kFlushDelay and sets m_saved, and CapturePictureComplete sends the mail and pays.
 * m_email marks a mail request that still waits, so the button may be tapped before or after the
 * flush; whichever comes second triggers the sending.
 */
#include "GUI/Game/PhotoForm.h"

#include "App/SceneManager.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/PersonLayer.h"
#include "GUI/Reward/BuySuccessForm.h"
#include "Platform/SoundManage.h"
#include "Platform/SoundMapping.h"
#include "Platform/SupSDK.h"
#include "Sup/SupActions.h"
#include "Sup/Tools.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"

#include <filesystem>
#include <system_error>

namespace {

using engine::ui::TouchEventType;

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

// Whether a picture file of some bytes lies at path.
bool isWritten(const std::string& path) {
    // The error_code overload reports a missing file through error instead of throwing. Its size
    // result is then the largest unsigned value, so size > 0 alone would accept a file that does
    // not exist.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return !error && size > 0;
}

} // namespace

PhotoForm::PhotoForm(BgForm* background, PersonLayer* person) : PhotoForm(WND_PHOTO, background, person) {}

// Both layers are kept as plain pointers and read only in addPictureImg, during init, so they must
// live until then. Either may be null.
PhotoForm::PhotoForm(WINDOW_ID id, BgForm* background, PersonLayer* person)
    : Form(id), m_background(background), m_person(person) {}

const char* PhotoForm::layoutFile() const {
    return "photo.csb";
}

std::string PhotoForm::logoPicture() const {
    return engine::SettingsStore::instance().getBool("JumpLanguageType", false) ? "res/common/common_logo_cn.png"
                                                                                : "res/common/common_logo.png";
}

bool PhotoForm::init() {
    if (!Form::init()) {
        return false;
    }
    // The virtual hooks are called from here and not from the constructor, where the overrides of
    // a derived form would not be reached yet.
    LayoutNodes layout(layoutFile());
    engine::Node* dimming = layout.find("Panel_geceng");
    m_page = layout.find<engine::ui::Widget>("Image_bg");
    m_photoPanel = layout.find<engine::ui::Widget>("Panel_photo", m_page);
    // Runs when m_page and m_photoPanel are already set, and before the isComplete check, because
    // the code below uses the nodes without testing them for null.
    findPageNodes(layout);
    auto* email = layout.find<engine::ui::Widget>("Button_email");
    auto* gallery = layout.find<engine::ui::Widget>("Button_photos");
    m_closeButton = layout.find<engine::ui::Widget>("Button_close");
    m_emailHint = layout.find<engine::ui::Widget>("Image_1");
    if (!layout.isComplete()) {
        return false;
    }
    m_rootNode = layout.getRoot();
    addChild(m_rootNode, 1);
    LayoutNodes::stretch(dimming);
    // Multiplies the scale set in the layout instead of replacing it, so a page drawn at 0.9 there
    // keeps that proportion on every screen.
    m_page->setScale(m_page->getScaleX() * SUP_SCALE_X, m_page->getScaleY() * SUP_SCALE_Y);
    LayoutNodes::placeScaled(m_page);
    m_pagePos = m_page->getPosition();
    email->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onEmailButtonClicked(sender, type); });
    gallery->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onPhotoButtonClicked(sender, type); });
    LayoutNodes::placeScaled(m_closeButton);
    m_closeButton->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onCloseButtonClicked(sender, type); });

    // Must exist before addPictureImg, which draws into it untested.
    m_photo =
        engine::RenderTexture::create(static_cast<int>(m_windowSize.width), static_cast<int>(m_windowSize.height));
    if (!m_photo) {
        return false;
    }
    addPictureImg();
    CameraFinishRandomPlaySound();
    return true;
}

void PhotoForm::addPictureImg() {
    const engine::Vec2 centre{m_windowSize.width * 0.5f, m_windowSize.height * 0.5f};
    // The captures live until they are drawn into the photo.
    engine::RefPtr<engine::RenderTexture> backdrop(m_background ? m_background->getPictureRender() : nullptr);
    engine::RefPtr<engine::RenderTexture> customer(m_person ? m_person->getPictureRender() : nullptr);
    auto* logo = engine::Sprite::create(logoPicture());
    m_photo->beginWithClear({0.0f, 0.0f, 0.0f, 0.0f});
    // The order gives the layering: the customer covers the backdrop, and the logo drawn
    // afterwards covers both. A null capture is skipped and the photo is made from what remains.
    for (engine::RenderTexture* capture : {backdrop.get(), customer.get()}) {
        if (capture) {
            capture->getSprite()->setPosition(centre);
            m_photo->draw(*capture->getSprite());
        }
    }
    if (logo) {
        // With the default logoPlace and a window of 960 x 640 the logo lands at (720, 44.8).
        logo->setPosition({m_windowSize.width * logoPlace().x, m_windowSize.height * logoPlace().y});
        logo->setScale(1.2f);
        m_photo->draw(*logo);
    }
    m_photo->end();

    // The photo fills the frame's panel exactly, its sides scaled apart.
    engine::Sprite* shown = m_photo->getSprite();
    const engine::Size panel = m_photoPanel->getContentSize();
    shown->setPosition({panel.width * 0.5f, panel.height * 0.5f});
    // For a panel of 480 x 400 and a window of 960 x 640 the factors are 0.5 and 0.625.
    shown->setScale(panel.width / m_windowSize.width, panel.height / m_windowSize.height);
    m_photoPanel->addChild(shown);
    sup::SupActions::BulgeNode(this, 0.0f, 1.0f);
}

void PhotoForm::CameraFinishRandomPlaySound() {
    static constexpr RES_SOUND_ID kChinese[] = {SOUND_VOICE_GREAT,       SOUND_VOICE_COOL,
                                                SOUND_VOICE_GOOD,        SOUND_VOICE_ITS_GREAT,
                                                SOUND_VOICE_ITS_PERFECT, SOUND_VOICE_ITS_PERFECT_2};
    static constexpr RES_SOUND_ID kOthers[] = {SOUND_VOICE_GREAT, SOUND_VOICE_I_LOVE_IT, SOUND_VOICE_COOL,
                                               SOUND_VOICE_GOOD,  SOUND_VOICE_ITS_GREAT, SOUND_VOICE_ITS_PERFECT};
    const bool chinese = engine::SettingsStore::instance().getBool("JumpLanguageType", false);
    // Six is the length of both tables; a table made shorter or longer needs this number changed
    // with it.
    const int pick = Tools::randomIndex(6);
    SoundManage::instance()->playSound(chinese ? kChinese[pick] : kOthers[pick], false);
}

engine::Node* PhotoForm::closingNode() {
    return m_page;
}

void PhotoForm::onCloseButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (!isButtonRelease(sender, type)) {
        return;
    }
    // Switched off first, so a second tap during the half second of shrinking cannot start another
    // closing. The form leaves its parent only when the shrink has ended, while the ad is
    // requested at once.
    m_closeButton->setTouchEnabled(false);
    closingNode()->runAction(
        engine::Sequence::create({engine::Ease::create(engine::EaseCurve::BackIn, engine::ScaleTo::create(0.5f, 0.2f)),
                                  engine::CallFunc::create([this] { removeFromParent(); })}));
    SupSDK::instance()->showPopAD("photo");
}

void PhotoForm::onPhotoButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    // A tap after the file was written gets true without a second write, so the message appears
    // again for the same picture.
    if (isButtonRelease(sender, type) && saveCapturePicture()) {
        announceSaved();
    }
}

void PhotoForm::announceSaved() {
    SupSDK::instance()->showPopAD("save");
    showSavedMessage();
}

void PhotoForm::showSavedMessage() {
    showMessageBoxID("Item1");
}

void PhotoForm::onEmailButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (!isButtonRelease(sender, type)) {
        return;
    }
    // Set before saving: when the file is already flushed, saveCapturePicture calls
    // CapturePictureComplete straight away, and that does nothing without this flag.
    m_email = true;
    m_emailHint->setVisible(false);
    // Nothing was saved, so there is nothing to send: a later gallery save sends nothing either.
    if (!saveCapturePicture()) {
        m_email = false;
    }
}

engine::RenderTexture* PhotoForm::savedPicture() {
    return m_photo.get();
}

bool PhotoForm::saveCapturePicture() {
    // A filled path means the file was written, so one form writes its picture at most once.
    if (!m_strCurrPath.empty()) {
        // Written already: complete now, or when the host hears of the file.
        if (m_saved) {
            CapturePictureComplete();
        }
        return true;
    }
    const std::string path = SupSDK::instance()->getCaptureImgPath();
    engine::log("m_strCurrPath = %s", path.c_str());
    if (path.empty()) {
        engine::log("PHOTO: the host gave no path, the picture is not saved");
        return false;
    }
    engine::RenderTexture* picture = savedPicture();
    // A null picture counts as a failed save, and the file is checked on disk even when saveToFile
    // reports success.
    if (!picture || !picture->saveToFile(path) || !isWritten(path)) {
        engine::log("PHOTO: the picture could not be saved (%s)", path.c_str());
        return false;
    }
    // Stored only after the checks passed, so a failed attempt leaves it empty and the next tap
    // tries again. Until the delayed flush runs m_saved stays false, and a mail requested in that
    // second is sent by the flush.
    m_strCurrPath = path;
    delayExecute(this, kFlushDelay, [this] { FlushCapturePicture(); });
    return true;
}

void PhotoForm::FlushCapturePicture() {
    if (m_strCurrPath.empty()) {
        return;
    }
    SupSDK::instance()->FlushCapturePicture(m_strCurrPath.c_str());
    // Must precede the call below, which returns at once while m_saved is false.
    m_saved = true;
    CapturePictureComplete();
}

void PhotoForm::CapturePictureComplete() {
    if (!m_saved || !m_email) {
        return;
    }
    SupSDK::instance()->shareToEmail(m_strCurrPath.c_str());
    // Cleared once the mail is handed over, so a later gallery tap on the saved file does not send
    // it again.
    m_email = false;
    Player* state = player();
    // The two rewards have separate flags: a player with neither set gets 100 + 100 = 200 from one
    // mail, one with only the first set gets 100. Each flag is stored before its gold is paid, and
    // the gold does not depend on the overlay being created.
    if (!state->readLuckyemail()) {
        state->saveLuckyemail(true);
        payGold(kEmailReward);
        if (auto* overlay =
                BuySuccessForm::create("imgs/bank/gold1.png", BuySuccessForm::SOURCE_FILE, 1.0f, {}, kEmailReward)) {
            addChild(overlay, 10);
        }
    }
    if (!state->readphotoReward()) {
        state->savephotoReward();
        payGold(kPhotoReward);
        showPhotoReward();
    }
}

void PhotoForm::payGold(int amount) {
    Player* state = player();
    state->addGold(amount);
    state->saveTotalGoldSum();
    // Posted last, so that listeners receive the balance as it stands after the payment.
    engine::NotificationCenter::instance().post("TOTAL_GLOB", engine::IntegerBox::create(state->m_gold));
}

// Fills the amount into both language pictures, then shows just one and hands that one to the
// congratulation form. The gold is already paid here, so an early return costs only the display.
void PhotoForm::showPhotoReward() {
    LayoutNodes glob("common/Ani_glob.csb");
    auto* image = glob.find<engine::ui::ImageView>("Image_1");
    auto* imageChinese = glob.find<engine::ui::ImageView>("Image_1_cn");
    if (!glob.isComplete()) {
        return;
    }
    for (engine::Node* picture : {static_cast<engine::Node*>(image), static_cast<engine::Node*>(imageChinese)}) {
        if (auto* amount = engine::ui::findNode<engine::ui::TextAtlas>(picture, "AtlasLabel_1")) {
            amount->setString(std::to_string(kPhotoReward));
        }
    }
    const bool chinese = player()->m_languageFlag == 1;
    image->setVisible(!chinese);
    imageChinese->setVisible(chinese);
    Form* congratulation = UIFactory::instance()->showCongratulationForm(-1, chinese ? imageChinese : image);
    engine::Scene* scene = SceneManager::instance()->getCurrentScene();
    if (congratulation && scene) {
        // Added to the scene and not to this form, so closing the photo does not take the
        // congratulation away.
        scene->addChild(congratulation, 30);
    }
}
