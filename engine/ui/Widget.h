#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {
class Touch;
class TouchListener;
} // namespace engine

namespace engine::ui {

// The phases a widget reports to its touch callback, numbered as the game's handlers expect them.
enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

// Where a widget's pictures come from: picture files, or frames of a sprite sheet the game has loaded.
// The numbers are those of the layout files and of the tables' "TextureResType".
enum class TextureType { File = 0, SpriteFrame = 1 };

// A node of a layout that can be touched. With touch enabled it claims touches that begin inside its content
// box (and inside every clipping panel above it), reports began, moved, then ended when released inside or
// cancelled when released outside, and swallows the touch unless told not to. While held inside it is
// highlighted (buttons show their pressed picture). A disabled widget takes no touches and draws its
// disabled look, as does one that is not bright. Scroll views above a widget follow its touches too, and
// take them over once they turn into a drag. create() and clone() return autoreleased widgets.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    [[nodiscard]] static Widget* create();

    void setTouchCallback(TouchCallback callback) { m_touchCallback = std::move(callback); }
    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return m_touchEnabled; }
    // On by default: a claimed touch reaches no listener behind this widget.
    void setSwallowTouches(bool swallow);
    [[nodiscard]] bool isSwallowTouches() const { return m_swallowTouches; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setBright(bool bright);
    [[nodiscard]] bool isBright() const { return m_bright; }
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }

    // Whether a world point lies inside the content box and inside every clipping panel above.
    [[nodiscard]] virtual bool hitTest(Vec2 worldPoint) const;
    // The anchor point in world space.
    [[nodiscard]] Vec2 getWorldPosition() const;
    // Where the touch this widget took last began and where it is now (or ended), in world points; what a
    // callback reads to follow a drag.
    [[nodiscard]] Vec2 getTouchStartLocation() const { return m_touchStart; }
    [[nodiscard]] Vec2 getTouchLocation() const { return m_touchLocation; }

    // A copy of this widget and its subtree: every property and the touch callback, but no touch in
    // progress, no running actions and no schedules. Of the children that are not widgets, sprites are
    // copied and other kinds (particles, skeletons) left out, logged.
    [[nodiscard]] Widget* clone() const;

    // Ends the touch this widget holds with a cancelled event; nothing when it holds none.
    void cancelTouch();

    void onEnter() override;

protected:
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
    Widget();
    ~Widget() override;

    // clone() support: a new, empty widget of the same class, and the copy of this class's own properties.
    // Every subclass overrides both; copyProperties calls its base first.
    [[nodiscard]] virtual Widget* createEmpty() const;
    virtual void copyProperties(const Widget& source);
    // The children clone() copies; a scroll view gives those of its inner container.
    [[nodiscard]] virtual const std::vector<Node*>& getContentChildren() const { return getChildren(); }

    // Called when enabled, bright or highlighted change.
    virtual void onLookChanged() {}
    // Whether a touch that begins on this widget may be claimed (after the hit test).
    [[nodiscard]] virtual bool acceptsTouch(const Touch& touch) const;
    // Every phase of this widget's own touches, before the callback hears of it.
    virtual void onTouch(TouchEventType type, const Touch& touch);
    // Every phase of the touches of any widget below this one, before that widget's callback.
    virtual void onDescendantTouch(Widget* descendant, TouchEventType type, const Touch& touch);

    // A disabled widget, or one that is not bright, draws its disabled look.
    [[nodiscard]] bool showsDisabledLook() const { return !m_enabled || !m_bright; }

private:
    bool handleBegan(const Touch& touch);
    void handleMoved(const Touch& touch);
    void handleEnded(const Touch& touch, bool cancelled);
    void tellAncestors(TouchEventType type, const Touch& touch);
    void report(TouchEventType type);
    void setHighlighted(bool highlighted);
    void registerListener();

    TouchCallback m_touchCallback;
    RefPtr<TouchListener> m_listener;
    bool m_touchEnabled = false;
    bool m_swallowTouches = true;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    // Between a claimed began and its end; cleared early when a scroll view takes the touch over.
    bool m_pressed = false;
    Vec2 m_touchStart;
    Vec2 m_touchLocation;
};

} // namespace engine::ui
