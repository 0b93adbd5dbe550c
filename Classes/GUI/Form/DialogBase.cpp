/*
 * Builds the message box from a layout file and switches it to the reward look when a reward is
 * pending. init() finds the widgets, attaches the layout and fills it from the Player's pending
 * reward. The protected helpers then let subclasses wire the buttons and close the box with an
 * animation.
 */
#include "GUI/Form/DialogBase.h"

#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/MessageBoxArg.h"

#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Sup/SupActions.h"

#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <string>
#include <vector>

namespace {

// The reward variant shows these instead of the text.
const char* const kRewardWidgets[] = {"Image_10", "Text_1", "AtlasLabel_1", "Image_21"};

} // namespace

// The text and handler are copied, so arg need not outlive the constructor.
DialogBase::DialogBase(const MessageBoxArg& arg) : Form(WND_MESSAGEBOX), m_text(arg.text), m_handler(arg.handler) {}

bool DialogBase::init() {
    if (!Form::init()) {
        return false;
    }
    const bool chinese = engine::SettingsStore::instance().getBool("JumpLanguageType", false);
    LayoutNodes layout(chinese ? "messagebox_cn.csb" : "messagebox.csb");
    engine::Node* dimming = layout.find("Panel_geceng");
    auto* text = layout.find<engine::ui::Text>("Text_text");
    m_panel = layout.find<engine::ui::Widget>("Image_bg");
    m_okButton = layout.find<engine::ui::Button>("Button_ok");
    m_yesButton = layout.find<engine::ui::Button>("Button_yes");
    m_noButton = layout.find<engine::ui::Button>("Button_no");
    auto* amount = layout.find<engine::ui::TextAtlas>("AtlasLabel_1");
    std::vector<engine::Node*> rewardWidgets;
    for (const char* name : kRewardWidgets) {
        rewardWidgets.push_back(layout.find(name));
    }
    // Checked once after all the lookups and before any found widget is used, so a layout lacking
    // one makes init() fail with nothing attached.
    if (!layout.isComplete()) {
        return false;
    }
    m_rootNode = layout.getRoot();
    addChild(m_rootNode);
    dimming->setScale(SUP_SCALE_X, SUP_SCALE_Y);
    text->setString(m_text);

    Player* player = EntityMgr::instance()->createPlayer();
    // Either the exact text "Rewards" or the Player's flag selects the reward look.
    const bool reward = m_text == "Rewards" || player->m_rewardPending;
    for (engine::Node* widget : rewardWidgets) {
        widget->setVisible(reward);
    }
    if (reward) {
        text->setVisible(false);
        // Cleared once shown, so the next box with ordinary text is not drawn as a reward.
        player->m_rewardPending = false;
        amount->setString(std::to_string(player->m_pendingRewardAmount));
        text->setPositionY(text->getPosition().y + 50.0f);
    }
    return true;
}

void DialogBase::onRelease(engine::ui::Button* button, std::function<void()> action) {
    // The action is moved into the callback and so lives as long as the button keeps it; other
    // touch phases do nothing.
    button->setTouchCallback([action = std::move(action)](engine::ui::Widget*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended) {
            action();
        }
    });
}

void DialogBase::closeBox(std::function<void()> then) {
    // The closing work waits in the callback, and an empty `then` is allowed.
    sup::SupActions::BulgeNodeReverse(m_panel, 0.0f, 1.0f, [this, then = std::move(then)] {
        if (then) {
            then();
        }
        // Comes last because leaving the parent may release this box, after which its members must
        // not be used.
        removeFromParent();
    });
}
