/*
 * Loads the shared background layout, leaves one room's panel visible and switches the pictures
 * and panels behind the customer. init finds the nodes that other methods use without a null test,
 * so those methods must wait until it has returned true. The photo nodes are looked up in the
 * camera room alone and stay null elsewhere, which the methods using them test for. setJiesuanBg
 * records whether a results background is on, and getPictureRender relies on that flag to keep it
 * out of the picture.
 */
#include "GUI/Game/BgForm.h"

#include "App/ScreenGlobals.h"
#include "App/SupLayout.h"
#include "GUI/Form/LayoutNodes.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr const char* kLayout = "Background.csb";

const char* panelOf(EGameRoom room) {
    switch (room) {
    case ROOM_DRESS:
        return "Panel_Dress";
    case ROOM_MAKEUP:
        return "Panel_Makeup";
    case ROOM_CAMERA:
        return "Panel_Camera";
    default:
        return "Panel_Spa";
    }
}

} // namespace

BgForm::BgForm(EGameRoom room) : Form(WND_BACKGROUND), m_room(room) {}

bool BgForm::init() {
    if (!Form::init()) {
        return false;
    }
    LayoutNodes layout(kLayout);
    m_rootNode = layout.getRoot();
    m_roomPanel = layout.find(panelOf(m_room));
    m_background = layout.find<engine::ui::ImageView>(m_room == ROOM_CAMERA ? "Image_bg2" : "Image_bg", m_roomPanel);
    // Looked up in these two rooms only; a null here skips the skeleton below.
    engine::Node* rays =
        m_room == ROOM_SPA || m_room == ROOM_MAKEUP ? layout.find("Panel_guang", m_roomPanel) : nullptr;
    if (m_room == ROOM_CAMERA) {
        m_photoPanel = layout.find("Panel_Paizhao");
        m_photo = layout.find<engine::ui::ImageView>("Image_bg", m_photoPanel);
    }
    // Checked before addChild, so an incomplete layout is never attached to the form.
    if (!layout.isComplete()) {
        return false;
    }
    addChild(m_rootNode);
    setKeyboardEnabled(false);
    // One room at a time: the file holds the panels of all four.
    for (EGameRoom room : {ROOM_SPA, ROOM_MAKEUP, ROOM_DRESS, ROOM_CAMERA}) {
        if (engine::Node* panel = m_rootNode->getChildByName(panelOf(room))) {
            panel->setVisible(false);
        }
    }
    if (m_room == ROOM_DRESS) {
        m_roomPanel->setScale(SUP_SCALE_X, SUP_SCALE_Y);
    }
    m_roomPanel->setVisible(true);
    if (rays) {
        // Only the position is scaled: x 100 with a SUP_SCALE_X of 1.2 becomes 120, while the
        // node's own scale stays as it was.
        rays->setPosition({rays->getPosition().x * SUP_SCALE_X, rays->getPosition().y * SUP_SCALE_Y});
        if (auto* skeleton =
                engine::SkeletonNode::create("res/home/fengmian_guang.json", "res/home/fengmian_guang.atlas", 1.0f)) {
            rays->addChild(skeleton);
            skeleton->setAnimation(0, "animation", true);
        }
    }
    if (m_photoPanel) {
        m_photoPanel->setVisible(false);
    }
    return true;
}

void BgForm::RefreshBackground(const std::string& roomPicture, const std::string& photoPicture) {
    m_background->loadTexture(roomPicture);
    if (m_photo) {
        m_photo->loadTexture(photoPicture);
    }
}

void BgForm::ChangeCameraBg(bool showRoom) {
    m_roomPanel->setVisible(showRoom);
    if (m_photoPanel) {
        m_photoPanel->setVisible(!showRoom);
    }
}

void BgForm::ChangeBgScale(float scale) {
    if (m_photo) {
        m_photo->setScale(scale);
    }
}

void BgForm::setJiesuanBGVisual(int n, bool visible) {
    if (engine::Node* panel = m_rootNode->getChildByName("Panel_" + std::to_string(n))) {
        panel->setScale(SUP_SCALE_X, SUP_SCALE_Y);
        panel->setVisible(visible);
    }
}

engine::RenderTexture* BgForm::getPictureRender() {
    // Panel 2 is taken for the dress room and 1 for the others, so setJiesuanBg has to be given
    // the same number for the hiding to reach its panel.
    const int panel = m_room == ROOM_DRESS ? 2 : 1;
    if (m_jiesuanBg) {
        setJiesuanBGVisual(panel, false);
    }
    engine::RenderTexture* picture = captureNode(*m_rootNode, m_windowSize);
    if (m_jiesuanBg) {
        delayExecute(this, 0.01f, [this, panel] {
            // Tested again because setJiesuanBg may have switched the background off during the
            // delay.
            if (m_jiesuanBg) {
                setJiesuanBGVisual(panel, true);
            }
        });
    }
    return picture;
}

void BgForm::setJiesuanBg(int n, bool visible) {
    setJiesuanBGVisual(n, visible);
    // The flag is separate from the panel's visibility and stays true while getPictureRender hides
    // the panel.
    m_jiesuanBg = visible;
}
