/*
 * Plays a celebration that closes by itself. init puts the item's icon or the caller's picture
 * among the sparkles and schedules one call; that call starts the shrink, whose end runs the
 * stored callback and removes the form. A callback therefore has to be set before the shrink has
 * ended.
 */
#include "GUI/House/CongratulationForm.h"

#include "GUI/Form/LayoutNodes.h"

#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Platform/SoundManage.h"
#include "Sup/SupActions.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/ui/ImageView.h"

#include <string>

namespace {

// Both effects are started together in init; one that cannot be created is skipped and the form
// still opens.
constexpr const char* kEffects[2] = {"res/effect/effect_huodedaoju_star2.plist", "res/effect/effect_jiesuo.plist"};

} // namespace

// The picture is held by a counted reference, so it survives without a parent until init places
// it.
CongratulationForm::CongratulationForm(int id, engine::ui::ImageView* image)
    : Form(WND_CONGRATULATION), m_id(id), m_image(image) {}

bool CongratulationForm::init() {
    if (!Form::init()) {
        return false;
    }
    LayoutNodes layout("congratulation.csb");
    m_dimming = layout.find("Panel_geceng");
    engine::Node* place = layout.find("Panel_pos");
    engine::Node* light = layout.find("Image_guang", place);
    if (!layout.isComplete()) {
        return false;
    }
    m_rootNode = layout.getRoot();
    addChild(m_rootNode, 1);
    setKeyboardEnabled(true);
    m_dimming->setScale(SUP_SCALE_X, SUP_SCALE_Y);
    LayoutNodes::placeScaled(place);
    // A full turn in 6 s, or 60 degrees a second, repeated until the form goes.
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360.0f)));
    for (const char* effect : kEffects) {
        if (auto* sparkle = engine::ParticleEmitter::create(effect)) {
            sparkle->setPosition({0.0f, 0.0f});
            place->addChild(sparkle, 3);
        }
    }
    engine::ui::ImageView* shown = m_image.get();
    // Any id other than -1 takes the icon from the player's data and ignores a picture passed
    // along with it. An empty icon path gives no picture: that is logged, and the celebration runs
    // on without one.
    if (m_id != -1) {
        const std::string icon = EntityMgr::instance()->createPlayer()->getIconResByID(m_id);
        shown = icon.empty() ? nullptr : engine::ui::ImageView::create(icon);
    }
    if (shown != nullptr) {
        // A node can have only one parent, so a caller's picture is detached from its old place
        // first; m_image keeps it alive in between.
        shown->removeFromParent(false);
        shown->setPosition({0.0f, 0.0f});
        place->addChild(shown, 2);
    } else {
        engine::log("CONGRATULATION: no picture for item %d", m_id);
    }
    SoundManage::instance()->playSound(SOUND_JIESUO, false);
    sup::SupActions::BulgeNode(place, 0.0f, 1.0f);
    scheduleOnce([this](float dt) { onCloseScheduleFunc(dt); }, kShownFor, "onCloseScheduleFunc");
    return true;
}

void CongratulationForm::onCloseScheduleFunc(float) {
    // The dimming is gone after 0.3 s, before the 0.5 s shrink ends.
    m_dimming->runAction(engine::FadeOut::create(0.3f));
    // Anchor and position both move to the middle, so the form shrinks towards its centre without
    // jumping.
    setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = getContentSize();
    setPosition({size.width / 2, size.height / 2});
    runAction(engine::Sequence::create(
        {engine::Ease::create(engine::EaseCurve::BackIn, engine::ScaleTo::create(kShrinkTime, 0.0f)),
         engine::CallFunc::create([this] { onCloseButtonCallback(); })}));
}

void CongratulationForm::onCloseButtonCallback() {
    // The callback may release the form, so a reference is held until the removal below is done.
    engine::RefPtr<Form> self(this);
    if (m_onClosed) {
        m_onClosed();
    }
    removeFromParent();
}
