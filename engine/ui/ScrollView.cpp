/*
 * Scrolls by moving the inner container along one axis; its position there, the offset, is the one
 * record of how far the content is scrolled. Touches on the view and on widgets inside it meet in
 * follow(), which drags the content and samples its path. Letting go turns the samples into
 * inertia or a spring back, and update() then advances a glide or the inertia frame by frame.
 * moveTo() reports its moves to the callback, while placeInner() is silent. In range, offsets run
 * from the lowest offset, zero or less, up to 0.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Touch.h"
#include "engine/ui/NodeTree.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Absorbs rounding in the summed frame times, so a glide does not need one more frame to finish.
constexpr double TimeEpsilon = 1e-4;
constexpr float EdgeEpsilon = 1e-3f;
// Inertia: the flick speed measured over the last moments of the drag, lost by this fraction per second,
// until it falls below the stop speed.
constexpr double FlickWindow = 0.1;
constexpr float InertiaKeptPerSecond = 0.05f;
constexpr float StopSpeed = 10.0f;
// Past an edge a drag moves the content half as far, at most this fraction of the view.
constexpr float OverscrollLimit = 0.25f;
constexpr float SpringBackSeconds = 0.3f;
constexpr float BarThickness = 4.0f;
constexpr float BarMargin = 2.0f;
constexpr Color4B BarColor{80, 80, 80, 160}; // premultiplied grey

// Fast at first, slow at the end: halfway through the time, 1 - 0.5^3 = 0.875 of the way is done.
float easeOut(float progress) {
    const float rest = 1.0f - progress;
    return 1.0f - rest * rest * rest;
}

} // namespace

ScrollView* ScrollView::create() {
    return createAutoreleased<ScrollView>();
}

ScrollView::ScrollView() : m_inner(Layout::create()) {
    // Called on Layout by name, because this class's addChild() puts children into m_inner, which
    // would add the container to itself.
    Layout::addChild(m_inner.get(), 0, InvalidTag);
    setClippingEnabled(true);
    setTouchEnabled(true);
}

void ScrollView::setDirection(Direction direction) {
    m_direction = direction;
    // Runs the size through again to zero the position across the new axis and clamp the offset
    // along it.
    setInnerContainerSize(getInnerContainerSize());
}

Size ScrollView::getInnerContainerSize() const {
    return m_inner->getContentSize();
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = getContentSize();
    const Size old = m_inner->getContentSize();
    const Size inner{std::max(size.width, view.width), std::max(size.height, view.height)};
    const float top = m_inner->getPosition().y + old.height;
    m_inner->setContentSize(inner);
    if (m_direction == Direction::Vertical) {
        // Holds the top edge still: a container 200 high at -100 has its top at 100, so at 300
        // high it moves to -200.
        m_inner->setPosition(0.0f, top - inner.height);
    } else {
        m_inner->setPositionY(0.0f);
    }
    placeInner(std::clamp(getOffset(), getLowestOffset(), 0.0f));
}

void ScrollView::setContentSize(Size size) {
    Layout::setContentSize(size);
    if (m_inner) {
        setInnerContainerSize(getInnerContainerSize());
    }
}

float ScrollView::getOffset() const {
    return along(m_inner->getPosition());
}

float ScrollView::getLowestOffset() const {
    const Size view = getContentSize();
    const Size inner = m_inner->getContentSize();
    return m_direction == Direction::Vertical ? std::min(0.0f, view.height - inner.height)
                                              : std::min(0.0f, view.width - inner.width);
}

void ScrollView::placeInner(float offset) {
    if (m_direction == Direction::Vertical) {
        m_inner->setPosition(0.0f, offset);
    } else {
        m_inner->setPosition(offset, 0.0f);
    }
}

void ScrollView::moveTo(float offset) {
    const float old = getOffset();
    if (offset == old) {
        return;
    }
    // The callback may drop the last reference to this view, which must live until the edge checks
    // are done.
    RefPtr<ScrollView> keep(this);
    placeInner(offset);
    reportScroll(ScrollEventType::Scrolling);
    const float lowest = getLowestOffset();
    const bool vertical = m_direction == Direction::Vertical;
    // Reported only when this move crosses into the edge, so resting there or pulling further past
    // it does not repeat the event.
    if (offset <= lowest + EdgeEpsilon && old > lowest + EdgeEpsilon) {
        reportScroll(vertical ? ScrollEventType::ScrollToTop : ScrollEventType::ScrollToRight);
    }
    if (offset >= -EdgeEpsilon && old < -EdgeEpsilon) {
        reportScroll(vertical ? ScrollEventType::ScrollToBottom : ScrollEventType::ScrollToLeft);
    }
}

void ScrollView::reportScroll(ScrollEventType type) {
    // Called through a copy, since the callback may set another one and so destroy the function
    // that is running.
    ScrollCallback callback = m_scrollCallback;
    if (callback) {
        callback(this, type);
    }
}

void ScrollView::jumpTo(float offset) {
    m_glide.active = false;
    m_velocity = 0.0f;
    placeInner(offset);
}

void ScrollView::jumpToTop() {
    // On the other axis the offset stays as it is, but a running glide or inertia still stops.
    jumpTo(m_direction == Direction::Vertical ? getLowestOffset() : getOffset());
}

void ScrollView::jumpToBottom() {
    jumpTo(m_direction == Direction::Vertical ? 0.0f : getOffset());
}

void ScrollView::jumpToLeft() {
    jumpTo(m_direction == Direction::Horizontal ? 0.0f : getOffset());
}

void ScrollView::glideTo(float offset, float seconds, bool attenuated) {
    m_velocity = 0.0f;
    // Without a duration the move is made at once and, unlike a jump, reported; this also keeps
    // stepGlide() from dividing by zero.
    if (seconds <= 0.0f) {
        m_glide.active = false;
        moveTo(offset);
        return;
    }
    m_glide = {true, getOffset(), offset, seconds, 0.0, attenuated};
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    glideTo(m_direction == Direction::Vertical ? getLowestOffset() : getOffset(), seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    glideTo(m_direction == Direction::Vertical ? 0.0f : getOffset(), seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    glideTo(m_direction == Direction::Horizontal ? 0.0f : getOffset(), seconds, attenuated);
}

void ScrollView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    m_clock += dt;
    if (m_follower && !m_follower->isRunning()) {
        // The widget whose touch was followed left the stage; its touch will never end here.
        m_follower.reset();
        m_touchId = -1;
        letGo();
    }
    if (m_glide.active) {
        stepGlide(dt);
    } else if (m_velocity != 0.0f) {
        stepInertia(dt);
    }
}

void ScrollView::stepGlide(float dt) {
    m_glide.elapsed += dt;
    const bool done = m_glide.elapsed >= m_glide.seconds - TimeEpsilon;
    float progress = done ? 1.0f : static_cast<float>(m_glide.elapsed / m_glide.seconds);
    if (m_glide.attenuated) {
        progress = easeOut(progress);
    }
    if (done) {
        // Cleared before moveTo(), so that a glide started by its callback is not switched off
        // here.
        m_glide.active = false;
    }
    moveTo(m_glide.from + (m_glide.to - m_glide.from) * progress);
}

void ScrollView::stepInertia(float dt) {
    const float lowest = getLowestOffset();
    float offset = getOffset() + m_velocity * dt;
    // Raised to the power of dt, so the slowdown does not depend on the frame rate: a 60th of a
    // second keeps about 95 percent of the speed, a full second 5.
    m_velocity *= std::pow(InertiaKeptPerSecond, dt);
    if (std::abs(m_velocity) < StopSpeed) {
        m_velocity = 0.0f;
    }
    if (offset < lowest || offset > 0.0f) {
        m_velocity = 0.0f;
        // With bounce the content stays just past the edge here, and springBack() below returns
        // it.
        if (!m_bounce) {
            offset = std::clamp(offset, lowest, 0.0f);
        }
    }
    moveTo(offset);
    if (m_velocity == 0.0f) {
        springBack();
    }
}

bool ScrollView::acceptsTouch(const Touch& touch) const {
    // A new touch with the followed touch's id means that one was dropped without an end.
    return m_touchId < 0 || touch.getId() == m_touchId;
}

void ScrollView::onTouch(TouchEventType type, const Touch& touch) {
    follow(type, touch, nullptr);
}

void ScrollView::onDescendantTouch(Widget* descendant, TouchEventType type, const Touch& touch) {
    if (!isTouchEnabled() || !isEnabled()) {
        return;
    }
    // One touch is followed at a time: a second finger on another widget is ignored until the
    // first lets go.
    if (type == TouchEventType::Began && !acceptsTouch(touch)) {
        return;
    }
    if (type != TouchEventType::Began && touch.getId() != m_touchId) {
        return;
    }
    follow(type, touch, descendant);
}

void ScrollView::follow(TouchEventType type, const Touch& touch, Widget* descendant) {
    switch (type) {
    case TouchEventType::Began:
        m_touchId = touch.getId();
        m_follower = descendant;
        m_glide.active = false;
        m_velocity = 0.0f;
        m_dragged = 0.0f;
        m_samples.assign(1, {m_clock, getOffset()});
        break;
    case TouchEventType::Moved:
        m_dragged += std::abs(along(touch.getDelta()));
        if (m_follower && m_dragged > DragThreshold) {
            // A local reference keeps the widget alive in case cancelling it leads back here and
            // resets m_follower.
            RefPtr<Widget> follower = m_follower;
            follower->cancelTouch();
        }
        drag(along(touch.getDelta()));
        break;
    case TouchEventType::Ended:
    case TouchEventType::Cancelled:
        m_touchId = -1;
        m_follower.reset();
        letGo();
        break;
    }
}

void ScrollView::drag(float delta) {
    const float lowest = getLowestOffset();
    float offset = getOffset();
    // Judged before the move, so the step that crosses an edge counts in full. At offset 20, a
    // drag of 10 further out goes to 25.
    const bool outside = offset < lowest || offset > 0.0f;
    offset += outside ? delta * 0.5f : delta;
    const Size view = getContentSize();
    const float limit = m_bounce ? OverscrollLimit * along(Vec2{view.width, view.height}) : 0.0f;
    moveTo(std::clamp(offset, lowest - limit, limit));
    m_samples.push_back({m_clock, getOffset()});
}

void ScrollView::letGo() {
    const double now = m_clock;
    // Drops samples older than the window, so a finger that rested before lifting leaves no flick.
    m_samples.erase(m_samples.begin(), std::find_if(m_samples.begin(), m_samples.end(),
                                                    [now](const Sample& s) { return now - s.time <= FlickWindow; }));
    // m_clock moves only in update(), so a touch that begins and ends within one frame has samples
    // of equal time and gives no speed. Moving 30 points in 0.05 seconds gives 600 points per
    // second.
    if (m_inertia && m_samples.size() >= 2 && now > m_samples.front().time) {
        m_velocity = static_cast<float>((getOffset() - m_samples.front().offset) / (now - m_samples.front().time));
        if (std::abs(m_velocity) < StopSpeed) {
            m_velocity = 0.0f;
        }
    }
    m_samples.clear();
    if (m_velocity == 0.0f) {
        springBack();
    }
}

void ScrollView::springBack() {
    const float offset = getOffset();
    const float lowest = getLowestOffset();
    const bool vertical = m_direction == Direction::Vertical;
    if (offset < lowest) {
        reportScroll(vertical ? ScrollEventType::BounceTop : ScrollEventType::BounceRight);
        glideTo(lowest, SpringBackSeconds, true);
    } else if (offset > 0.0f) {
        reportScroll(vertical ? ScrollEventType::BounceBottom : ScrollEventType::BounceLeft);
        glideTo(0.0f, SpringBackSeconds, true);
    }
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    m_inner->addChild(child, localZOrder, tag);
    onContentChanged();
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    m_inner->removeChild(child, cleanup);
    onContentChanged();
}

void ScrollView::removeAllChildren(bool cleanup) {
    m_inner->removeAllChildren(cleanup);
    onContentChanged();
}

const std::vector<Node*>& ScrollView::getContentChildren() const {
    return m_inner->getChildren();
}

void ScrollView::drawOverlay(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size view = getContentSize();
    const Size inner = m_inner->getContentSize();
    const float lowest = getLowestOffset();
    if (!m_scrollBar || lowest >= 0.0f) {
        return;
    }
    const bool vertical = m_direction == Direction::Vertical;
    const float viewLength = vertical ? view.height : view.width;
    // A view of 100 over content of 400 gets a bar of 25; at offset -150 of -300 it starts halfway
    // along the free 75, at 37.5. The clamp holds it inside the view during an overscroll.
    const float length = viewLength * viewLength / (vertical ? inner.height : inner.width);
    const float travel = std::clamp(getOffset() / lowest, 0.0f, 1.0f); // 0 at the bottom or left edge
    const float start = (viewLength - length) * travel;
    const Rect bar = vertical ? Rect(view.width - BarMargin - BarThickness, start, BarThickness, length)
                              : Rect(start, BarMargin, length, BarThickness);
    fillRect(renderer, nodeToWorld, bar, BarColor);
}

Widget* ScrollView::createEmpty() const {
    return create();
}

void ScrollView::copyProperties(const Widget& source) {
    Layout::copyProperties(source);
    const auto& view = static_cast<const ScrollView&>(source);
    m_direction = view.m_direction;
    m_scrollCallback = view.m_scrollCallback;
    m_bounce = view.m_bounce;
    m_inertia = view.m_inertia;
    m_scrollBar = view.m_scrollBar;
    // Takes over the size and position too, so the copy starts at the same scroll offset; glides,
    // inertia and touches are not carried over.
    copyNodeProperties(*view.m_inner, *m_inner);
}

} // namespace engine::ui
