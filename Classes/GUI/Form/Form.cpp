/*
 * Gives screens and pop-ups their shared behaviour: registration, back-key routing, delayed calls,
 * button handling and panel animations. Animations and delayed calls are built as lists of timed
 * steps and run as actions on a node, so stopping that node's actions also cancels a call waiting
 * at the end of a list. Touch locks and the red-dot wait use the widget's scheduler instead and
 * survive such a stop. For the back key, a press re-arms a flag shared by the forms, and the
 * release is offered to them until one reports it as used.
 */
#include "GUI/Form/Form.h"

#include "App/SceneManager.h"
#include "Entity/SaveManage.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIManager.h"
#include "Platform/SoundManage.h"
#include "Platform/SupSDK.h"
#include "Sup/ActionSteps.h"
#include "Sup/SupActions.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <vector>

namespace {

using engine::EaseCurve;
using engine::IntervalAction;
using sup::ActionSteps;

// Set by the first form that acts on a back press; the next press clears it.
bool g_backPressHandled = false;

// Steps of one animation with an optional call at the end.
void addCall(std::vector<IntervalAction*>& steps, engine::CallFunc* callFunc) {
    if (callFunc != nullptr) {
        steps.push_back(callFunc);
    }
}

// Stops the node and puts it where a menu flight starts; false for a null node.
bool placeForFlight(engine::Node* node, float scale, engine::Vec2 position) {
    if (node == nullptr) {
        return false;
    }
    // An earlier animation still running would go on writing position and scale and fight the
    // flight about to start. A call waiting at its end is dropped with it.
    node->stopAllActions();
    node->setPosition(position);
    node->setScale(scale);
    return true;
}

// The move (exponential) and the scale (overshooting back) of a menu flight; flying in eases out.
IntervalAction* flight(bool in, float duration, engine::Vec2 to, float scale) {
    return engine::Spawn::create(
        {ActionSteps::ease(in ? EaseCurve::ExponentialOut : EaseCurve::ExponentialIn,
                           engine::MoveTo::create(duration, to)),
         ActionSteps::ease(in ? EaseCurve::BackOut : EaseCurve::BackIn, engine::ScaleTo::create(duration, scale))});
}

// Touches off for t, then on again. A schedule of the widget's own: it dies with the widget, and the button
// animations, which stop the widget's actions, cannot cancel it.
void lockTouchFor(engine::ui::Widget* widget, float t) {
    // When t is over, touches go on whatever their state was before the call, so this does not
    // suit a widget that has to stay disabled for another reason.
    widget->setTouchEnabled(false);
    widget->scheduleOnce([widget](float) { widget->setTouchEnabled(true); }, t, "lockTouchFor");
}

void playSound(RES_SOUND_ID id) {
    SoundManage::instance()->playSound(id, false);
}

} // namespace

Form::Form(WINDOW_ID id) : m_id(id) {
    UIManager::instance()->createForm(id, this);
    setKeyboardEnabled(true);
}

Form::~Form() {
    UIManager::instance()->releaseForm(m_id, this);
    setKeyboardEnabled(false);
}

bool Form::init() {
    m_windowSize = engine::Stage::instance().getWindowSize();
    return true;
}

engine::RenderTexture* Form::captureNode(engine::Node& node, engine::Size size) {
    engine::RenderTexture* picture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!picture) {
        return nullptr;
    }
    picture->getSprite()->setPosition({size.width * 0.5f, size.height * 0.5f});
    // Cleared to zero alpha, so parts of the picture that the node does not cover stay
    // transparent.
    picture->beginWithClear({0.0f, 0.0f, 0.0f, 0.0f});
    picture->draw(node);
    picture->end();
    return picture;
}

engine::CallFunc* Form::callOf(Callback fn) {
    return engine::CallFunc::create(std::move(fn));
}

void Form::onKeyPressed(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) {
        g_backPressHandled = false;
    }
}

void Form::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back || g_backPressHandled) {
        return;
    }
    // Closing a pop-up may destroy this very form.
    engine::RefPtr<Form> keepAlive(this);
    // A false result leaves the flag down, so the next form to hear this release runs the rules as
    // well; true makes the later ones return early.
    g_backPressHandled = handleBackKey();
}

namespace {

// The back key's box may outlive the pop-up that heard the key (it closes, the box stays), so the box's
// answer goes to no form.
AlertHandler answeredWithoutForm(AlertHandler::Callback callback) {
    AlertHandler handler;
    handler.callback = callback;
    return handler;
}

void goHomeOnYes(MBCLICK_TYPE click, void*) {
    if (click == MBCLICK_YES) {
        SceneManager::instance()->onStatusChanged(SCENE_HOME);
    }
}

void goToHubOnYes(MBCLICK_TYPE click, void*) {
    if (click == MBCLICK_YES) {
        SceneManager::instance()->onStatusChanged(SCENE_SELECT);
    }
}

} // namespace

void Form::allowBackKey(bool allowed) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // 1 stands for allowed and 0 for blocked; handleBackKey reads the same key and takes 0 as a
    // reward being shown.
    store.setInt("Daoju_fan", allowed ? 1 : 0);
    store.flush();
}

bool Form::handleBackKey() {
    // The loading screen covers the hub while a room is on its way: nothing under it reacts meanwhile.
    if (UIManager::instance()->findForm(WND_LOADING) != nullptr) {
        // True uses up the press, so no other form that hears this release acts on it.
        return true;
    }
    SaveManage* save = SaveManage::instance();
    const bool rewardShowing = save->getIntSave("Daoju_fan", 0) == 0;
    switch (SceneManager::instance()->getCurrentSceneId()) {
    case SCENE_LOGO:
    case SCENE_HOME:
        SupSDK::instance()->exitAD({});
        return true;
    case SCENE_SELECT:
        if (rewardShowing || save->getBoolSave("IsFANHUI", false)) {
            return false;
        }
        // One press goes back one level: an open pop-up is closed first, and only with none open
        // does the box ask about leaving. From here a yes leads to SCENE_HOME, from a room to
        // SCENE_SELECT.
        if (!closeFirstOpen(SCENE_SELECT)) {
            showMessageBoxID("Item2", answeredWithoutForm(&goHomeOnYes), MT_YESNO);
        }
        return true;
    case SCENE_GAME:
        if (rewardShowing) {
            return false;
        }
        if (!closeFirstOpen(SCENE_GAME)) {
            showMessageBoxID("Item2", answeredWithoutForm(&goToHubOnYes), MT_YESNO);
        }
        return true;
    default:
        return false;
    }
}

bool Form::closeFirstOpen(ESceneID scene) {
    // Row order is the priority. If two listed pop-ups of one scene are open, the earlier row
    // wins, so a form that lies on top of another needs the earlier row.
    for (const BackKeyClose& row : g_backKeyCloses) {
        if (row.scene != scene) {
            continue;
        }
        if (Form* form = UIManager::instance()->findForm(row.id)) {
            // Returning right after the removal keeps one press from closing more than one form.
            form->removeFromParent(true);
            return true;
        }
    }
    return false;
}

void Form::onHomeBtnCallBack(MBCLICK_TYPE click, void*) {
    if (click == MBCLICK_YES) {
        SceneManager::instance()->onStatusChanged(SCENE_HOME);
    }
}

void Form::onSelectBtnCallBack(MBCLICK_TYPE click, void*) {
    if (click == MBCLICK_YES) {
        SceneManager::instance()->onStatusChanged(SCENE_SELECT);
    }
}

void Form::ButtonAction(engine::Node* node, Callback selector) {
    if (node == nullptr) {
        return;
    }
    // Stopping drops the selector of an earlier ButtonAction that has not finished, so of several
    // quick calls on one node only the last one's selector runs.
    node->stopAllActions();
    std::vector<IntervalAction*> steps = ActionSteps::squash(1.3f, 0.7f);
    if (selector) {
        steps.push_back(callOf(std::move(selector)));
    }
    node->runAction(ActionSteps::sequence(steps));
}

void Form::ButtonActionForever(engine::Node* node) {
    ActionSteps::repeatSquash(node, 1.2f, 0.8f);
}

void Form::RepeatButtonAction(engine::Node* node) {
    ActionSteps::repeatSquash(node, 1.3f, 0.7f);
}

void Form::ButtonBreathAction(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    node->stopAllActions();
    node->runAction(engine::RepeatForever::create(
        ActionSteps::sequence({engine::ScaleTo::create(1.0f, 1.1f), engine::ScaleTo::create(1.0f, 1.0f)})));
}

void Form::delayShowNode(engine::Node* node, float delay, FORM_SHOW_SPEED speed, bool breathe) {
    if (node == nullptr) {
        return;
    }
    // With SHOW_FAST and a delay of 0.5 the node reaches its resting size after 0.5 + 3 * 0.05 =
    // 0.65 s; with SHOW_SLOW it takes 0.5 + 3 * 0.15 = 0.95 s.
    const float step = speed == SHOW_FAST ? 0.05f : speed == SHOW_SLOW ? 0.15f : 0.1f;
    node->stopAllActions();
    node->setScale(0.0f);
    std::vector<IntervalAction*> steps = {engine::DelayTime::create(delay), engine::ScaleTo::create(step, 1.3f),
                                          engine::ScaleTo::create(step, 0.9f), engine::ScaleTo::create(step, 1.0f)};
    if (breathe) {
        // ButtonBreathAction stops the node's actions, this sequence included, so it has to be the
        // last step. The call goes through this, so the form must still exist then.
        steps.push_back(callOf([this, node] { ButtonBreathAction(node); }));
    }
    node->runAction(ActionSteps::sequence(steps));
}

void Form::delayEnableWidget(engine::ui::Widget* widget, float t) {
    if (widget != nullptr) {
        lockTouchFor(widget, t);
    }
}

void Form::delayExecute(engine::Node* node, float t, Callback fn) {
    delayExecuteWithNode(node, t, [fn = std::move(fn)](engine::Node*) {
        if (fn) {
            fn();
        }
    });
}

void Form::delayExecuteWithNode(engine::Node* node, float t, NodeCallback fn) {
    if (node == nullptr) {
        return;
    }
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
        lockTouchFor(widget, t);
    }
    // Running animations are left alone and the call waits beside them. A later animation that
    // stops the node's actions cancels fn, but not the end of the touch lock.
    node->runAction(
        ActionSteps::sequence({engine::DelayTime::create(t), engine::CallFunc::createWithNode(std::move(fn))}));
}

void Form::DelayTimeFunc(engine::Node* node, float t, engine::CallFunc* callFunc) {
    if (node != nullptr && callFunc != nullptr) {
        node->runAction(ActionSteps::sequence({engine::DelayTime::create(t), callFunc}));
    }
}

void Form::runOnRunningScene(float t, engine::CallFunc* callFunc) {
    // The delay is an action of the scene and not of this form, so it can outlive the form.
    // Whatever the call uses must still exist when it fires.
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    if (scene == nullptr) {
        engine::log("FORM: delayed call dropped (form %d): no running scene", static_cast<int>(m_id));
        return;
    }
    DelayTimeFunc(scene, t, callFunc);
}

void Form::DelayTimeFunc(float t, engine::CallFunc* callFunc) {
    runOnRunningScene(t, callFunc);
}

void Form::DelayTimeFuncN(float t, NodeCallback fn) {
    runOnRunningScene(t, engine::CallFunc::createWithNode(std::move(fn)));
}

void Form::DelayTimeFuncND(float t, std::function<void(engine::Node*, void*)> fn, void* data) {
    // data is passed on as a bare pointer and nothing here keeps it alive; for a counted object
    // DelayTimeFuncO does.
    runOnRunningScene(t, engine::CallFunc::createWithData(std::move(fn), data));
}

void Form::DelayTimeFuncO(float t, std::function<void(engine::RefCounted*)> fn, engine::RefCounted* object) {
    // The closure holds its own reference and gives it up when it is destroyed, so the object is
    // released even if the call is dropped. A null object reaches fn as null.
    engine::RefPtr<engine::RefCounted> kept(object);
    runOnRunningScene(t, callOf([fn = std::move(fn), kept] { fn(kept.get()); }));
}

void Form::hideSubWidgetByName(engine::Node* root, const std::string& name) {
    if (engine::Node* found = root != nullptr ? root->findChildByName(name) : nullptr) {
        found->setVisible(false);
    }
}

void Form::showSubWidgetByName(engine::Node* root, const std::string& name) {
    if (engine::Node* found = root != nullptr ? root->findChildByName(name) : nullptr) {
        found->setVisible(true);
    }
}

void Form::delayShowReddot(engine::Node* widget) {
    if (widget == nullptr) {
        return;
    }
    engine::Node* dot = widget->getChildByName("Image_dot");
    if (dot == nullptr) {
        engine::log("FORM: node \"Image_dot\" not found (%s)", widget->getName().c_str());
        return;
    }
    dot->setVisible(false);
    // A schedule of the widget's own, so the button animations, which stop the widget's actions, cannot
    // cancel it; calling again restarts the wait.
    widget->scheduleOnce(
        [widget](float) {
            // Looked up anew, because the dot may have been removed or replaced in the 5 s since
            // it was hidden.
            if (engine::Node* shown = widget->getChildByName("Image_dot")) {
                shown->setVisible(true);
            }
        },
        5.0f, "delayShowReddot");
}

void Form::addParticleOnWidget(const std::string& file, engine::Node* widget) {
    if (widget == nullptr) {
        return;
    }
    const engine::Size size = widget->getContentSize();
    addParticleOnNode(file, widget, {size.width * 0.5f * widget->getScaleX(), size.height * 0.5f * widget->getScaleY()},
                      10);
}

void Form::addParticleOnNode(const std::string& file, engine::Node* node, engine::Vec2 position, int z) {
    if (node == nullptr) {
        return;
    }
    engine::ParticleEmitter* particles = engine::ParticleEmitter::create(file);
    if (particles == nullptr) {
        return; // the loader has logged the file
    }
    node->addChild(particles, z);
    particles->setAutoRemoveOnFinish(true);
    particles->setPosition(position);
}

engine::Node* Form::addRewardLight(engine::Node* parent, engine::Vec2 position, int z) {
    constexpr const char* kFile = "res/common/welldone.csb";
    engine::ui::Widget* light = parent ? engine::ui::LayoutLoader::loadNodeTree(kFile) : nullptr;
    engine::ui::Timeline* turning = light ? engine::ui::LayoutLoader::loadTimeline(kFile) : nullptr;
    // One test covers three failures: without a parent the light is not loaded, and without the
    // light the timeline is not. Nothing has been added to the parent by then.
    if (!turning) {
        return nullptr;
    }
    if (auto* rays = engine::ui::findNode<engine::ui::ImageView>(light, "Image_1")) {
        rays->loadTexture("res/common/common_guangshu.png");
    }
    light->setPosition(position);
    parent->addChild(light, z);
    light->runAction(turning);
    turning->play("animation", true);
    return light;
}

void Form::showFormAction(engine::Node* root, const std::string&, const std::string& panelName, float scale) {
    if (engine::Node* panel = root != nullptr ? root->findChildByName(panelName) : nullptr) {
        // The first step goes to 1.05 whatever scale is, and the second goes on to scale in
        // another 0.1 s. With scale 0.8 the panel shrinks back from 1.05; a scale above 1.05 would
        // make it grow twice.
        panel->setScale(0.0f);
        panel->runAction(
            ActionSteps::sequence({engine::ScaleTo::create(0.1f, 1.05f), engine::ScaleTo::create(0.1f, scale)}));
    } else {
        engine::log("FORM: panel \"%s\" not found (form %d)", panelName.c_str(), static_cast<int>(m_id));
    }
    playSound(SOUND_KUANGSHOUHUI);
}

void Form::closeFormAction(engine::Node* root, bool removeForm, const std::string&, const std::string& panelName,
                           NodeCallback fn) {
    if (engine::Node* panel = root != nullptr ? root->findChildByName(panelName) : nullptr) {
        // Closing jumps to 0.8 whatever size the panel had, swells to 1.05 in 0.1 s and shrinks to
        // 0 in 0.2 s, so fn runs 0.3 s after the call.
        panel->setScale(0.8f);
        panel->runAction(
            ActionSteps::sequence({engine::ScaleTo::create(0.1f, 1.05f), engine::ScaleTo::create(0.2f, 0.0f),
                                   engine::CallFunc::createWithNode([this, removeForm, fn](engine::Node* closed) {
                                       // fn comes before the removal, because the panel it
                                       // receives may be destroyed by it.
                                       if (fn) {
                                           fn(closed);
                                       }
                                       engine::Node* gone = removeForm ? this : closed->getParent();
                                       if (gone != nullptr) {
                                           gone->removeFromParent(true);
                                       }
                                   })}));
    } else {
        // Without the panel there is no animation to carry the ending: fn is not called and
        // nothing is removed.
        engine::log("FORM: panel \"%s\" not found (form %d)", panelName.c_str(), static_cast<int>(m_id));
    }
    playSound(SOUND_KUANGSHOUHUI);
}

void Form::UIMenuIn(engine::Node* mask, engine::Node* panel, Callback fn) {
    if (mask != nullptr) {
        mask->setVisible(true);
    }
    if (panel == nullptr) {
        return;
    }
    // Start and end position are both the panel's own, so nothing moves and only the growth from
    // 0.4 to 1 is seen.
    MenuIn(panel, 0.4f, panel->getPosition(), 1.0f, panel->getPosition(), fn ? callOf(std::move(fn)) : nullptr, 0.0f,
           0.3f);
}

void Form::UIMenuOut(engine::Node* mask, engine::Node* panel, Callback fn) {
    if (panel == nullptr) {
        return;
    }
    // MenuOut hides the panel before it makes this call, so the mask goes away last. The panel is
    // left hidden at scale 0.4, the state from which UIMenuIn brings it back.
    MenuOut(panel, 1.0f, panel->getPosition(), 0.4f, panel->getPosition(), callOf([mask, fn = std::move(fn)] {
                if (mask != nullptr) {
                    mask->setVisible(false);
                }
                if (fn) {
                    fn();
                }
            }),
            0.0f, true, 0.3f);
}

void Form::MenuIn(engine::Node* node, float scaleFrom, engine::Vec2 posFrom, float scaleTo, engine::Vec2 posTo,
                  engine::CallFunc* callFunc, float delay, float duration) {
    if (!placeForFlight(node, scaleFrom, posFrom)) {
        return;
    }
    // Show comes after the delay, so a node that was hidden stays hidden while it waits and
    // appears as it takes off.
    std::vector<IntervalAction*> steps = {engine::DelayTime::create(delay), engine::Show::create(),
                                          flight(true, duration, posTo, scaleTo)};
    addCall(steps, callFunc);
    node->runAction(ActionSteps::sequence(steps));
}

void Form::MenuIn(engine::Node* node, float scaleFrom, engine::Vec2 posFrom, float rotation, float scaleTo,
                  engine::Vec2 posTo, float rotateTo, engine::CallFunc* callFunc, float delay, float duration) {
    if (!placeForFlight(node, scaleFrom, posFrom)) {
        return;
    }
    // Shown at once, unlike in the other MenuIn: the node stands in its starting pose during the
    // delay.
    node->setVisible(true);
    node->setRotation(rotation);
    // The spawn lasts as long as its longest part. With a duration of 0.3 and no call, the node
    // arrives at 0.3 and goes on turning until 0.5; with a call, both end at 0.3, so the turn does
    // not hold the call back.
    const float turn = callFunc != nullptr ? 0.3f : 0.5f;
    std::vector<IntervalAction*> steps = {
        engine::DelayTime::create(delay),
        engine::Spawn::create({flight(true, duration, posTo, scaleTo), engine::RotateTo::create(turn, rotateTo)})};
    addCall(steps, callFunc);
    node->runAction(ActionSteps::sequence(steps));
}

void Form::MenuOut(engine::Node* node, float scaleFrom, engine::Vec2 posFrom, float scaleTo, engine::Vec2 posTo,
                   engine::CallFunc* callFunc, float delay, bool hide, float duration) {
    if (!placeForFlight(node, scaleFrom, posFrom)) {
        return;
    }
    std::vector<IntervalAction*> steps = {engine::DelayTime::create(delay), flight(false, duration, posTo, scaleTo)};
    if (hide) {
        steps.push_back(engine::Hide::create());
    }
    addCall(steps, callFunc);
    node->runAction(ActionSteps::sequence(steps));
}

void Form::bindButton(engine::ui::Widget* button, Callback onRelease) {
    if (button == nullptr) {
        return;
    }
    button->setTouchCallback(
        [onRelease = std::move(onRelease)](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
            // isButtonRelease is tested first for its effects: a press sounds and squashes the
            // button even when onRelease is empty.
            if (isButtonRelease(sender, type) && onRelease) {
                onRelease();
            }
        });
}

bool Form::isButtonRelease(engine::Node* button, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Began) {
        playSound(SOUND_DIANJI);
        sup::SupActions::ButtonAction(button);
    } else if (type == engine::ui::TouchEventType::Ended) {
        button->setScale(1.0f);
        return true;
    }
    return false;
}

void Form::AddTouchListenerNormal(engine::ui::Widget* widget, Callback fn, bool fireOnBegin, float reenableDelay) {
    if (widget == nullptr) {
        return;
    }
    // A widget that stops taking touches drops the touch it holds, so the lock starts when fn runs.
    widget->setTouchCallback(
        [fn = std::move(fn), fireOnBegin, reenableDelay](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
            const bool fires =
                fireOnBegin ? type == engine::ui::TouchEventType::Began : type == engine::ui::TouchEventType::Ended;
            // The squash follows the press in both modes, while the sound waits for the event that
            // fires. With fireOnBegin false the click is therefore heard on release, not on the
            // press as with bindButton.
            if (type == engine::ui::TouchEventType::Began) {
                sup::SupActions::ButtonAction(sender);
            }
            if (!fires) {
                return;
            }
            if (reenableDelay > 0.0f) {
                // The lock is set before fn because fn may destroy the widget; once fn has
                // returned, sender is not used again.
                lockTouchFor(sender, reenableDelay);
            }
            if (fn) {
                fn();
            }
            playSound(SOUND_DIANJI);
        });
}
