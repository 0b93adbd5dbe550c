#pragma once

#include "engine/ui/Layout.h"

#include <functional>
#include <vector>

namespace engine::ui {

// What a scroll view reports to its scroll callback, numbered as the game's handlers expect them:
// reaching an edge, moving (4, every frame it moves), and springing back from beyond an edge.
enum class ScrollEventType {
    ScrollToTop = 0,
    ScrollToBottom = 1,
    ScrollToLeft = 2,
    ScrollToRight = 3,
    Scrolling = 4,
    BounceTop = 5,
    BounceBottom = 6,
    BounceLeft = 7,
    BounceRight = 8,
};

// A clipping panel that shows part of a larger inner container and scrolls it along one axis: by drags
// (also drags that begin on a widget inside it, which then gets cancelled), by inertia after a flick, and
// by jumps or timed glides to an edge. Children added to the view go into the inner container, whose
// lower-left corner is its position; look them up with findNode. With bounce on, a drag may pull the
// content past an edge and it springs back when let go; with bounce off it stops at the edges. Jumps are
// silent; everything else that moves the content reports Scrolling and the edges it reaches. Clipping,
// touch and the scroll bar are on from the start. create() returns it autoreleased.
class ScrollView : public Layout {
public:
    enum class Direction { Vertical, Horizontal };
    using ScrollCallback = std::function<void(ScrollView* sender, ScrollEventType type)>;

    // A drag along the axis longer than this (points) takes the touch from the widget it began on.
    static constexpr float DragThreshold = 10.0f;

    [[nodiscard]] static ScrollView* create();

    void setDirection(Direction direction);
    [[nodiscard]] Direction getDirection() const { return m_direction; }
    [[nodiscard]] Layout* getInnerContainer() const { return m_inner.get(); }
    // Never smaller than the view; growing a vertical container keeps the content's top where it was.
    void setInnerContainerSize(Size size);
    [[nodiscard]] Size getInnerContainerSize() const;

    void setScrollCallback(ScrollCallback callback) { m_scrollCallback = std::move(callback); }
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    [[nodiscard]] bool isBounceEnabled() const { return m_bounce; }
    void setInertiaEnabled(bool enabled) { m_inertia = enabled; }
    [[nodiscard]] bool isInertiaEnabled() const { return m_inertia; }
    void setScrollBarEnabled(bool enabled) { m_scrollBar = enabled; }
    [[nodiscard]] bool isScrollBarEnabled() const { return m_scrollBar; }

    // At once, stopping any glide. Top and bottom move a vertical view, left a horizontal one.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    // Glides there in `seconds`, slowing down towards the end when attenuated.
    void scrollToTop(float seconds, bool attenuated = true);
    void scrollToBottom(float seconds, bool attenuated = true);
    void scrollToLeft(float seconds, bool attenuated = true);
    // Whether the content moves by itself now: a glide, inertia or a spring-back.
    [[nodiscard]] bool isAutoScrolling() const { return m_glide.active || m_velocity != 0.0f; }

    using Layout::addChild;
    void addChild(Node* child, int localZOrder = 0, int tag = InvalidTag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    void setContentSize(Size size) override;
    void onEnter() override;
    void update(float dt) override;

protected:
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
    ScrollView();

    [[nodiscard]] Widget* createEmpty() const override;
    void copyProperties(const Widget& source) override;
    [[nodiscard]] const std::vector<Node*>& getContentChildren() const override;
    [[nodiscard]] bool acceptsTouch(const Touch& touch) const override;
    void onTouch(TouchEventType type, const Touch& touch) override;
    void onDescendantTouch(Widget* descendant, TouchEventType type, const Touch& touch) override;
    void drawOverlay(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // After children were added or removed; a list view lays its items out again.
    virtual void onContentChanged() {}

private:
    struct Glide {
        bool active = false;
        float from = 0.0f;
        float to = 0.0f;
        float seconds = 0.0f;
        double elapsed = 0.0;
        bool attenuated = false;
    };
    struct Sample {
        double time;
        float offset;
    };

    // The inner container's position along the axis, and its range: the top or right edge shows at the
    // lowest offset, the bottom or left edge at 0.
    [[nodiscard]] float getOffset() const;
    [[nodiscard]] float getLowestOffset() const;
    void placeInner(float offset);
    // Moves the content and reports Scrolling and any edge reached.
    void moveTo(float offset);
    void reportScroll(ScrollEventType type);
    void jumpTo(float offset);
    void glideTo(float offset, float seconds, bool attenuated);
    void follow(TouchEventType type, const Touch& touch, Widget* descendant);
    void drag(float delta);
    void letGo();
    void stepGlide(float dt);
    void stepInertia(float dt);
    void springBack();
    [[nodiscard]] float along(Vec2 v) const { return m_direction == Direction::Vertical ? v.y : v.x; }

    RefPtr<Layout> m_inner;
    Direction m_direction = Direction::Vertical;
    ScrollCallback m_scrollCallback;
    bool m_bounce = false;
    bool m_inertia = true;
    bool m_scrollBar = true;

    Glide m_glide;
    float m_velocity = 0.0f;   // points per second of inertia
    int m_touchId = -1;        // the touch being followed, or -1
    RefPtr<Widget> m_follower; // the widget below whose touch is followed, if any
    float m_dragged = 0.0f;    // along the axis since the touch began
    std::vector<Sample> m_samples;
    double m_clock = 0.0;
};

} // namespace engine::ui
