/*
 * Turns the raw touches of one TouchListener into the widget's phases, and copies widget subtrees.
 * A touch is claimed in handleBegan(); each phase then goes to the ancestor widgets first, next to
 * onTouch(), and last to the callback through report(). m_pressed says whether the widget still
 * owns the touch: once it is cleared, later moves and the end reach only the ancestors. The
 * listener is registered only while touch is enabled and the node is running.
 */
#include "engine/ui/Widget.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchListener.h"
#include "engine/ui/Layout.h"
#include "engine/ui/NodeTree.h"

namespace engine::ui {

Widget* Widget::create() {
    return createAutoreleased<Widget>();
}

// The handlers capture this widget without retaining it, so the listener must not call them once
// the widget is gone.
Widget::Widget() : m_listener(TouchListener::create()) {
    m_listener->setSwallowTouches(m_swallowTouches);
    m_listener->onBegan = [this](const Touch& touch) { return handleBegan(touch); };
    m_listener->onMoved = [this](const Touch& touch) { handleMoved(touch); };
    m_listener->onEnded = [this](const Touch& touch) { handleEnded(touch, false); };
    m_listener->onCancelled = [this](const Touch& touch) { handleEnded(touch, true); };
}

Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    if (enabled) {
        registerListener();
    } else {
        Stage::instance().getEventDispatcher().removeListener(m_listener.get());
        // The touch in progress is dropped silently: no cancelled event is reported, unlike in
        // cancelTouch().
        m_pressed = false;
        setHighlighted(false);
    }
}

void Widget::registerListener() {
    // Cleaning a node up drops its listeners, so a widget that comes back to the stage registers again.
    if (m_touchEnabled && isRunning() && !m_listener->isRegistered()) {
        Stage::instance().getEventDispatcher().addListenerForNode(m_listener.get(), this);
    }
}

void Widget::onEnter() {
    // The base goes first because registerListener() does nothing unless the node is running.
    Node::onEnter();
    registerListener();
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallowTouches = swallow;
    m_listener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) {
        m_pressed = false;
        // Set directly rather than through setHighlighted(), so the look is refreshed once, below.
        m_highlighted = false;
    }
    onLookChanged();
}

void Widget::setBright(bool bright) {
    m_bright = bright;
    onLookChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (m_highlighted != highlighted) {
        m_highlighted = highlighted;
        onLookChanged();
    }
}

bool Widget::hitTest(Vec2 worldPoint) const {
    const Size size = getContentSize();
    // Tested in the node's own space, so a rotated or scaled widget is hit where it is drawn.
    if (!Rect(0.0f, 0.0f, size.width, size.height).contains(convertToNodeSpace(worldPoint))) {
        return false;
    }
    for (const Node* p = getParent(); p; p = p->getParent()) {
        const auto* panel = dynamic_cast<const Layout*>(p);
        // Ancestors that do not clip set no limit: a child sticking out of such a panel can still
        // be touched there.
        if (panel && panel->isClippingEnabled()) {
            const Size box = panel->getContentSize();
            if (!Rect(0.0f, 0.0f, box.width, box.height).contains(panel->convertToNodeSpace(worldPoint))) {
                return false;
            }
        }
    }
    return true;
}

Vec2 Widget::getWorldPosition() const {
    return convertToWorldSpaceAR(Vec2{});
}

bool Widget::acceptsTouch(const Touch&) const {
    return true;
}

void Widget::onTouch(TouchEventType, const Touch&) {}

void Widget::onDescendantTouch(Widget*, TouchEventType, const Touch&) {}

bool Widget::handleBegan(const Touch& touch) {
    // acceptsTouch() comes last, so an override is asked only about touches that already passed
    // the other tests.
    if (!m_touchEnabled || !m_enabled || !hitTest(touch.getLocation()) || !acceptsTouch(touch)) {
        return false;
    }
    // Keeps the widget alive to the end of the method, as a callback may remove it from the tree.
    RefPtr<Widget> keep(this);
    m_touchStart = touch.getStartLocation();
    m_touchLocation = touch.getLocation();
    m_pressed = true;
    setHighlighted(true);
    tellAncestors(TouchEventType::Began, touch);
    onTouch(TouchEventType::Began, touch);
    report(TouchEventType::Began);
    return true;
}

void Widget::handleMoved(const Touch& touch) {
    RefPtr<Widget> keep(this);
    // Told even when the widget no longer holds the touch, so a scroll view that took it over
    // keeps following the drag.
    tellAncestors(TouchEventType::Moved, touch);
    if (!m_pressed) {
        return;
    }
    m_touchLocation = touch.getLocation();
    // Dragging out of the box removes the highlight and dragging back in restores it; the touch
    // stays held either way.
    setHighlighted(hitTest(touch.getLocation()));
    onTouch(TouchEventType::Moved, touch);
    report(TouchEventType::Moved);
}

void Widget::handleEnded(const Touch& touch, bool cancelled) {
    RefPtr<Widget> keep(this);
    const TouchEventType type =
        cancelled || !hitTest(touch.getLocation()) ? TouchEventType::Cancelled : TouchEventType::Ended;
    tellAncestors(type, touch);
    if (!m_pressed) {
        return;
    }
    m_touchLocation = touch.getLocation();
    // Cleared before the callback runs, so a cancelTouch() made from there finds nothing to
    // cancel.
    m_pressed = false;
    setHighlighted(false);
    onTouch(type, touch);
    report(type);
}

void Widget::cancelTouch() {
    if (!m_pressed) {
        return;
    }
    RefPtr<Widget> keep(this);
    m_pressed = false;
    setHighlighted(false);
    // Only the callback hears of this; neither the ancestors nor onTouch() are told.
    report(TouchEventType::Cancelled);
}

void Widget::tellAncestors(TouchEventType type, const Touch& touch) {
    for (Node* p = getParent(); p; p = p->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(p)) {
            widget->onDescendantTouch(this, type, touch);
        }
    }
}

void Widget::report(TouchEventType type) {
    // A copy: the callback may replace itself or remove this widget.
    TouchCallback callback = m_touchCallback;
    if (callback) {
        callback(this, type);
    }
}

Widget* Widget::clone() const {
    // Both calls are virtual, so the copy has the class of the source and that class's properties.
    Widget* copy = createEmpty();
    copy->copyProperties(*this);
    cloneChildren(getContentChildren(), *copy);
    return copy;
}

Widget* Widget::createEmpty() const {
    return create();
}

void Widget::copyProperties(const Widget& source) {
    copyNodeProperties(source, *this);
    m_touchCallback = source.m_touchCallback;
    // The setter also passes the value to the copy's own listener.
    setSwallowTouches(source.m_swallowTouches);
    setTouchEnabled(source.m_touchEnabled);
    // Assigned directly so that onLookChanged() runs once for both.
    m_enabled = source.m_enabled;
    m_bright = source.m_bright;
    onLookChanged();
}

} // namespace engine::ui
