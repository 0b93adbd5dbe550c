#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Scheduler.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

// An element of the scene tree: a transform, visibility, opacity and colour, children, actions and schedules.
// A parent retains its children; create() returns an autoreleased node. Coordinates are design points with y up;
// a node's local space has (0, 0) at the lower-left corner of its content box. Angles are degrees.
class Node : public RefCounted {
public:
    static constexpr int InvalidTag = -1;

    [[nodiscard]] static Node* create();
    Node();

    // Tree. Children are kept in drawing order: local z-order, then order of arrival.
    virtual void addChild(Node* child, int localZOrder = 0, int tag = InvalidTag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    [[nodiscard]] Node* getParent() const { return m_parent; }
    [[nodiscard]] const std::vector<Node*>& getChildren() const;
    [[nodiscard]] std::size_t getChildrenCount() const { return m_children.size(); }
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree below this node, children in drawing order.
    [[nodiscard]] Node* findChildByName(const std::string& name) const;
    // The scene at the root of this node's tree, or null when the root is not a scene.
    [[nodiscard]] Scene* getScene() const;
    // cleanup stops the removed node's actions, schedules and event listeners (recursively).
    void removeFromParent(bool cleanup = true);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);

    // A new z-order also counts as a new arrival among children of equal z-order.
    void setLocalZOrder(int localZOrder);
    [[nodiscard]] int getLocalZOrder() const { return m_localZOrder; }
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    [[nodiscard]] const std::string& getName() const { return m_name; }

    // Transform: nodeToParent = translate(position) * rotate * skew * scale * translate(-anchor * contentSize).
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    [[nodiscard]] Vec2 getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }
    // Anchor point as a fraction of the content size: (0, 0) lower-left, (1, 1) upper-right.
    virtual void setAnchorPoint(Vec2 anchorPoint);
    [[nodiscard]] Vec2 getAnchorPoint() const { return m_anchorPoint; }
    [[nodiscard]] Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(Size size);
    [[nodiscard]] Size getContentSize() const { return m_contentSize; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    [[nodiscard]] float getScaleY() const { return m_scaleY; }
    // The uniform scale; meaningful only when x and y scale are equal.
    [[nodiscard]] float getScale() const { return m_scaleX; }
    // Positive rotation turns the node clockwise on screen.
    void setRotation(float degrees);
    [[nodiscard]] float getRotation() const { return m_rotation; }
    // Shear: skew x tilts the vertical edges (x += tan(skewX) * y), skew y the horizontal ones
    // (y += tan(skewY) * x).
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    [[nodiscard]] float getSkewX() const { return m_skewX; }
    [[nodiscard]] float getSkewY() const { return m_skewY; }
    // Spin about the vertical axis through the anchor point, drawn without perspective as a horizontal
    // scale of cos(angle): 90 shows the node edge-on, 180 mirrored.
    void setSpinAngle(float degrees);
    [[nodiscard]] float getSpinAngle() const { return m_spinAngle; }

    [[nodiscard]] const AffineTransform& getNodeToParentTransform() const;
    [[nodiscard]] AffineTransform getParentToNodeTransform() const;
    [[nodiscard]] AffineTransform getNodeToWorldTransform() const;
    [[nodiscard]] AffineTransform getWorldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The AR variants measure node points from the anchor point instead of the lower-left corner.
    [[nodiscard]] Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    [[nodiscard]] Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    // The content box in the parent's space.
    [[nodiscard]] Rect getBoundingBox() const;

    // Appearance. With cascading on (the default) a node passes its displayed opacity or colour on to its
    // children: a child's displayed value = its own times the parent's displayed value.
    void setVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] bool isVisible() const { return m_visible; }
    void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    [[nodiscard]] uint8_t getOpacity() const { return m_opacity; }
    [[nodiscard]] uint8_t getDisplayedOpacity() const;
    void setColor(Color3B color) { m_color = color; }
    [[nodiscard]] Color3B getColor() const { return m_color; }
    [[nodiscard]] Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    [[nodiscard]] bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // Data the game attaches to a node; the node retains the object.
    void setUserObject(RefCounted* object) { m_userObject = object; }
    [[nodiscard]] RefCounted* getUserObject() const { return m_userObject.get(); }
    void setUserInt(int value) { m_userInt = value; }
    [[nodiscard]] int getUserInt() const { return m_userInt; }

    // Life cycle. onEnter runs when the node joins a running scene, onExit when it leaves; cleanup stops
    // actions, schedules and listeners. Overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();
    [[nodiscard]] bool isRunning() const { return m_running; }

    // Drawing. visit skips invisible nodes and draws children with z < 0, then this node, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; a plain node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Actions run while the node is running and not paused. runAction returns the action.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    // Schedules, keyed by name per node (a key is usually the name of the method the callback calls).
    // interval 0 = every frame; repeat = extra firings after the first (Scheduler::RepeatForever for no end); delay
    // = time before the first firing (without one the first firing comes after one interval). Seconds.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0.0f,
                  unsigned repeat = Scheduler::RepeatForever, float delay = 0.0f);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame; lower priority runs earlier.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Freezes this node's schedules and actions (not its children's) until resume(). Leaving and
    // re-entering the stage keeps a node paused.
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return m_paused; }

protected:
    ~Node() override;

private:
    void detachChild(Node* child, bool cleanup);
    void sortChildren() const;
    [[nodiscard]] bool isFrozen() const { return !m_running || m_paused; }
    void setTargetsPaused(bool paused);
    std::function<void(float)> retainingCallback(std::function<void(float)> callback);

    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_childrenSorted = true;
    unsigned m_arrival = 0;
    int m_localZOrder = 0;
    int m_tag = InvalidTag;
    std::string m_name;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    float m_skewX = 0.0f;
    float m_skewY = 0.0f;
    float m_spinAngle = 0.0f;
    mutable AffineTransform m_nodeToParent;
    mutable bool m_transformDirty = true;

    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color = Color3B::white();
    bool m_cascadeOpacity = true;
    bool m_cascadeColor = true;

    RefPtr<RefCounted> m_userObject;
    int m_userInt = 0;

    bool m_running = false;
    bool m_paused = false;
};

} // namespace engine
