#pragma once

#include "GUI/Form/AlertHandler.h"
#include "GUI/Form/WINDOW_ID.h"

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>

namespace engine {
class CallFunc;
class RenderTexture;
namespace ui {
class Widget;
enum class TouchEventType;
} // namespace ui
} // namespace engine

// The base of every screen and pop-up: a layer registered with UIManager under its WINDOW_ID while it lives,
// holding the root of the layout its subclass loads, with the animations forms share and the back key.
// The node tree owns forms; removing one destroys it. Times in seconds; positions and sizes in design points.
class Form : public engine::Layer {
public:
    enum FORM_SHOW_SPEED { SHOW_FAST = 0, SHOW_NORMAL = 1, SHOW_SLOW = 2 };
    using Callback = std::function<void()>;
    using NodeCallback = std::function<void(engine::Node*)>;

    // Registers the form under id (replacing an older form of that id) and enables its back key.
    explicit Form(WINDOW_ID id);

    // Captures the window size. Subclasses call it first and then build their layout.
    virtual bool init();
    [[nodiscard]] WINDOW_ID getId() const { return m_id; }

    // The photo forms hand out the picture they captured; others have none.
    [[nodiscard]] virtual engine::RenderTexture* getPictureRender() { return nullptr; }
    virtual void LeftBtnCallBackFunc() {}
    virtual void RightBtnCallBackFunc() {}
    virtual void closeForm(engine::Node* /*sender*/) {}

    // The back key closes the front pop-up of the hub or of a room, or asks whether to leave; on the logo and
    // home screens it starts the host's exit flow. One press is handled by one form, the front-most.
    void onKeyPressed(engine::KeyCode key) override;
    void onKeyReleased(engine::KeyCode key) override;

    // Button animations; each first stops the node's actions and does nothing for a null node.
    // Squash (1.3, 0.7), stretch (0.7, 1.3), settle, each in 0.1; then `selector`.
    void ButtonAction(engine::Node* node, Callback selector = {});
    // The gentler squash (1.2, 0.8) over and over, with a rest of 1 after each.
    void ButtonActionForever(engine::Node* node);
    // ButtonAction's squash over and over, with a rest of 1 after each.
    void RepeatButtonAction(engine::Node* node);
    // Breathes between scale 1.1 and 1, a second each way.
    void ButtonBreathAction(engine::Node* node);
    // Pops the node up from scale 0 after delay, in three steps of 0.05, 0.1 or 0.15 by speed.
    void delayShowNode(engine::Node* node, float delay, FORM_SHOW_SPEED speed, bool breathe);

    // Delayed calls. A widget given to them takes no touches until the call.
    void delayEnableWidget(engine::ui::Widget* widget, float t);
    void delayExecute(engine::Node* node, float t, Callback fn);
    void delayExecuteWithNode(engine::Node* node, float t, NodeCallback fn);
    void DelayTimeFunc(engine::Node* node, float t, engine::CallFunc* callFunc);
    // These run on the running scene.
    void DelayTimeFunc(float t, engine::CallFunc* callFunc);
    template <class T> void DelayTimeFunc(float t, T* target, void (T::*selector)()) {
        DelayTimeFunc(t, callOf([target, selector] { (target->*selector)(); }));
    }
    void DelayTimeFuncN(float t, NodeCallback fn);
    void DelayTimeFuncND(float t, std::function<void(engine::Node*, void*)> fn, void* data);
    // The object is kept alive until the call.
    void DelayTimeFuncO(float t, std::function<void(engine::RefCounted*)> fn, engine::RefCounted* object);

    // The node called name anywhere under root, hidden or shown.
    void hideSubWidgetByName(engine::Node* root, const std::string& name);
    void showSubWidgetByName(engine::Node* root, const std::string& name);
    // Hides the widget's "Image_dot" and shows it again 5 s after the last call.
    void delayShowReddot(engine::Node* widget);
    // A particle effect from file that removes itself when done: centred on the widget, or at a position.
    void addParticleOnWidget(const std::string& file, engine::Node* widget);
    void addParticleOnNode(const std::string& file, engine::Node* node, engine::Vec2 position, int z);
    // The turning light with its glints that crowns a reward picture ("res/common/welldone.csb"), added to
    // parent at position; null (logged by the loader) when it cannot be had.
    static engine::Node* addRewardLight(engine::Node* parent, engine::Vec2 position, int z);

    // Pop-up panels: panelName under root bulges in to `scale` or shrinks away; both play sound 22. When
    // closed, fn gets the panel, then this form (removeForm) or the panel's parent is removed. The first
    // name is not used.
    void showFormAction(engine::Node* root, const std::string& formName, const std::string& panelName, float scale);
    void closeFormAction(engine::Node* root, bool removeForm, const std::string& formName, const std::string& panelName,
                         NodeCallback fn = {});
    // The panel grows in from 0.4 (shrinks out to 0.4 and hides) in 0.3, with the mask shown (hidden).
    void UIMenuIn(engine::Node* mask, engine::Node* panel, Callback fn = {});
    void UIMenuOut(engine::Node* mask, engine::Node* panel, Callback fn = {});
    // The node flies in from (scaleFrom, posFrom) to (scaleTo, posTo) after delay; the rotating form also
    // turns from rotation to rotateTo (in 0.3 with a call, 0.5 without). MenuOut flies it out and may hide it.
    void MenuIn(engine::Node* node, float scaleFrom, engine::Vec2 posFrom, float scaleTo, engine::Vec2 posTo,
                engine::CallFunc* callFunc, float delay, float duration);
    void MenuIn(engine::Node* node, float scaleFrom, engine::Vec2 posFrom, float rotation, float scaleTo,
                engine::Vec2 posTo, float rotateTo, engine::CallFunc* callFunc, float delay, float duration);
    void MenuOut(engine::Node* node, float scaleFrom, engine::Vec2 posFrom, float scaleTo, engine::Vec2 posTo,
                 engine::CallFunc* callFunc, float delay, bool hide, float duration);

    // Binds a button the way the game's buttons behave: a press plays the click (sound 3) and squashes it, the
    // release sets its scale back to 1 and runs onRelease. Nothing for a null button. For any node's buttons,
    // such as the menu bar's, so it is static.
    static void bindButton(engine::ui::Widget* button, Callback onRelease);
    // The same rule inside a touch handler of a button's own: a press plays the click and squashes the
    // button, a release sets its scale back to 1 and is the moment to act (true).
    static bool isButtonRelease(engine::Node* button, engine::ui::TouchEventType type);
    // The usual button: squash when touched, fn with sound 3 when released (or already when touched), and
    // with reenableDelay > 0 no second press until that long after fn.
    void AddTouchListenerNormal(engine::ui::Widget* widget, Callback fn, bool fireOnBegin = false,
                                float reenableDelay = 0.0f);
    // While a reward is being handed over, the back key must not leave the screen and lose it ("Daoju_fan",
    // stored at once).
    static void allowBackKey(bool allowed);
    // Where a room could show a pop-up ad; the game shows none.
    void showPopAD(float /*delay*/, bool /*flag*/) {}

    // Message-box handlers: the first button goes to the home screen, or to the house hub.
    void onHomeBtnCallBack(MBCLICK_TYPE click, void* data);
    void onSelectBtnCallBack(MBCLICK_TYPE click, void* data);

protected:
    // Leaves the registry only if it still holds this form: a newer form of the id keeps its slot.
    ~Form() override;

    [[nodiscard]] static engine::CallFunc* callOf(Callback fn);
    // A picture of `size` (the window) holding the node as drawn now, its sprite centred in the window; null
    // (logged) when it cannot be made. For getPictureRender.
    [[nodiscard]] static engine::RenderTexture* captureNode(engine::Node& node, engine::Size size);

    WINDOW_ID m_id = WND_NONE;
    // The root of the loaded layout, a child of the form; null until loaded.
    engine::ui::Widget* m_rootNode = nullptr;
    engine::Size m_windowSize;

private:
    // Runs the back-key rules of the current scene; false when this press changes nothing.
    bool handleBackKey();
    // Removes the first live form of the scene's rows in g_backKeyCloses; false when none is open.
    static bool closeFirstOpen(ESceneID scene);
    void runOnRunningScene(float t, engine::CallFunc* callFunc);
};
