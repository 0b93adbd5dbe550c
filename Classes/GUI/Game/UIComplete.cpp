/*
 * Builds the completion card from the layout of the stored language and, as the last step of init,
 * lets showac mark the achievements, so a layout with a missing node leaves the player's records
 * untouched. The card has two ways out. A tap on the picture opens the achievements form and
 * leaves the removal to REMOVE_COMMPLT, while the close button shrinks the card, posts its own
 * notification and removes it.
 */
#include "GUI/Game/UIComplete.h"

#include "App/SceneManager.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/UIFactory.h"
#include "Platform/SoundManage.h"
#include "Platform/SoundMapping.h"
#include "Sup/ActionSteps.h"
#include "Sup/SupActions.h"

#include "engine/actions/FadeOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

using engine::ui::TouchEventType;

// showac looks at these fifteen ids, 8 to 22, and no others, so an achievement outside the range
// has to be added here to be marked.
UIComplete::UIComplete() : Form(WND_COMPLETE), m_ids{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22} {
    engine::NotificationCenter::instance().subscribe(this, "REMOVE_COMMPLT",
                                                     [this](engine::RefCounted* sender) { onRemove(sender); });
}

// The handler captures a bare `this`; left subscribed, a later REMOVE_COMMPLT would call into a
// destroyed card.
UIComplete::~UIComplete() {
    engine::NotificationCenter::instance().unsubscribeAll(this);
}

bool UIComplete::init() {
    if (!Form::init()) {
        return false;
    }
    const bool chinese = engine::SettingsStore::instance().getBool("JumpLanguageType", false);
    LayoutNodes layout(chinese ? "complete_cn.csb" : "complete.csb");
    m_dimPanel = layout.find<engine::ui::Widget>("Panel_geceng");
    m_picture = layout.find<engine::ui::Widget>("Image_1");
    auto* close = layout.find<engine::ui::Widget>("Button_1");
    // The three nodes are used below without null checks, so this test has to stay ahead of them.
    if (!layout.isComplete()) {
        return false;
    }
    m_rootNode = layout.getRoot();
    // The closing shrink converges on the upper right, where the hub keeps its achievements.
    setAnchorPoint({0.8f, 0.9f});
    // The same fractions as the anchor: on a form the size of the window the two cancel out and
    // the card is not shifted.
    setPosition({m_windowSize.width * 0.8f, m_windowSize.height * 0.9f});
    addChild(m_rootNode, 1);

    LayoutNodes::stretch(m_dimPanel);
    LayoutNodes::placeScaled(m_picture);
    m_picture->setTouchEnabled(true);
    m_picture->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onQUButtonCallback(sender, type); });
    close->setTouchCallback(
        [this](engine::ui::Widget* sender, TouchEventType type) { onCloseButtonClicked(sender, type); });
    LayoutNodes::placeScaled(close);

    const engine::Size size = m_picture->getContentSize();
    addRewardLight(m_picture, {size.width * 0.5f, size.height * 0.5f + 50.0f}, -1);
    sup::SupActions::BulgeNode(m_picture, 0.0f, 1.0f);

    SoundManage::instance()->playSound(SOUND_JIESUO, false);
    showac();
    return true;
}

void UIComplete::showac() {
    Player* state = EntityMgr::instance()->createPlayer();
    for (int32_t id : m_ids) {
        const AchievementData* record = state->m_achievementDataList.getAchievementDataByID(id);
        // The count has to reach the requirement (10 of 10 passes, 9 of 10 does not) and the
        // status must still be 0. The mark is saved under the record's m_sorting, not under the id
        // used for the two reads.
        if (record && state->readAchievementID(id) >= record->m_requirement &&
            state->readAchievementStutueID(id) == 0) {
            state->saveAchievementshow(record->m_sorting, 1);
        }
    }
}

void UIComplete::onQUButtonCallback(engine::ui::Widget*, TouchEventType type) {
    if (type != TouchEventType::Ended) {
        return;
    }
    SoundManage::instance()->playSound(SOUND_DIANJI, false);
    // Opening the achievements form takes this card away while its tap is still being handled.
    engine::RefPtr<Form> self(this);
    // The form is added to the scene and not to this card, so it stays when the card is removed.
    Form* achievements = UIFactory::instance()->showAchievementForm();
    engine::Scene* scene = SceneManager::instance()->getCurrentScene();
    if (achievements && scene) {
        scene->addChild(achievements, 20);
    }
}

void UIComplete::onCloseButtonClicked(engine::ui::Widget* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) {
        return;
    }
    // The shrink takes a full second; with both widgets off, no second tap can start it again or
    // open the achievements form meanwhile.
    sender->setTouchEnabled(false);
    m_picture->setTouchEnabled(false);
    m_dimPanel->runAction(engine::FadeOut::create(0.5f));
    SoundManage::instance()->playSound(SOUND_DIANJI, false);
    runAction(sup::ActionSteps::sequence(
        {sup::ActionSteps::ease(engine::EaseCurve::BackIn, engine::ScaleTo::create(1.0f, 0.0f))}, [this] {
            // Keeps the card alive through the listeners' work and its own removal, which may drop
            // the last other reference.
            engine::RefPtr<Form> self(this);
            engine::NotificationCenter::instance().post("ENotify_Reopenhouseselect");
            removeFromParent(true);
        }));
}

void UIComplete::onRemove(engine::RefCounted*) {
    removeFromParent(true);
}
