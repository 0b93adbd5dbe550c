/*
 * Keeps the scene tree: ownership and order of children, transforms, inherited opacity and colour,
 * and the enter and exit steps that thaw and freeze a node's actions and schedules. A parent holds
 * raw child pointers with one manual retain each, and a child points back without retaining. Child
 * order and the local transform are renewed lazily, when a reader finds m_childrenSorted false or
 * m_transformDirty true. Actions, schedules and listeners live in the Stage's managers under the
 * node's address, so cleanup() or the destructor has to remove them.
 */
#include "engine/scene/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

// Arrival numbers are global so that a re-added child always counts as the newest.
unsigned nextArrival() {
    static unsigned counter = 0;
    return ++counter;
}

// Callbacks may add, remove or release children while a loop runs, which would invalidate
// iterators into m_children. The copy keeps its nodes alive, but a node in it may have left the
// parent meanwhile, so callers that depend on the link check m_parent again.
std::vector<RefPtr<Node>> retainAll(const std::vector<Node*>& nodes) {
    return {nodes.begin(), nodes.end()};
}

} // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
    Stage& stage = Stage::instance();
    stage.getActionManager().removeAllActionsFromTarget(this);
    stage.getScheduler().unscheduleAllForTarget(this);
    stage.getEventDispatcher().removeListenersForNode(this);
    // A child with another owner outlives this node, so its back pointer is cleared before the
    // release.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
}

// The child must have no parent yet; the asserts vanish in builds with NDEBUG. InvalidTag leaves
// the child's present tag alone.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("NODE: child not added (%s): null child", m_name.c_str());
        return;
    }
    assert(child != this && "a node cannot be its own child");
    assert(!child->m_parent && "the child already has a parent");
    child->retain();
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_arrival = nextArrival();
    if (tag != InvalidTag) {
        child->m_tag = tag;
    }
    m_children.push_back(child);
    m_childrenSorted = false;
    // Comes last because onEnter can run game code, which then finds the child fully linked. Under
    // a parent that is not running, the child enters later, together with the parent.
    if (m_running) {
        child->onEnter();
    }
}

// A null child is passed on so that the other overload logs it. Going through that virtual
// overload also lets a subclass override see named children.
void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) {
        child->setName(name);
    }
    addChild(child, localZOrder, InvalidTag);
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return m_children;
}

// std::sort is not stable, so the arrival number decides between equal z-orders. Children given as
// (z, arrival) (0, 5), (0, 3), (-1, 9) end up as (-1, 9), (0, 3), (0, 5).
void Node::sortChildren() const {
    if (m_childrenSorted) {
        return;
    }
    std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        return a->m_localZOrder != b->m_localZOrder ? a->m_localZOrder < b->m_localZOrder : a->m_arrival < b->m_arrival;
    });
    m_childrenSorted = true;
}

// When several children share the tag, the one drawn first is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->m_name == name) {
            return child;
        }
    }
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child of the same name.
Node* Node::findChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->m_name == name) {
            return child;
        }
        if (Node* found = child->findChildByName(name)) {
            return found;
        }
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->m_parent) {
        root = root->m_parent;
    }
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) {
        m_parent->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) {
        return;
    }
    detachChild(child, cleanup);
}

// The exit and cleanup callbacks run while the child is still linked, so they can reach its
// parent. Without cleanup, a running child's actions and schedules are merely paused by onExit and
// go on when it enters again.
void Node::detachChild(Node* child, bool cleanup) {
    // The child may be the caller (an action or callback removing its own node): keep it alive until done.
    RefPtr<Node> keep(child);
    if (child->m_running) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // onExit or cleanup may already have removed the child through game code.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // The nested removal has also released the parent's reference, so releasing again would take
    // one that belongs to another owner.
    if (it == m_children.end()) {
        return;
    }
    m_children.erase(it);
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("NODE: child not removed (tag %d): not found", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    } else {
        log("NODE: child not removed (%s): not found", name.c_str());
    }
}

void Node::removeAllChildren(bool cleanup) {
    for (const RefPtr<Node>& child : retainAll(m_children)) {
        // An earlier child's callbacks may have removed or moved this one. Children added during
        // the loop are not in the copy and stay.
        if (child->m_parent == this) {
            detachChild(child.get(), cleanup);
        }
    }
}

// With A (arrival 1) and B (arrival 2) both at z 0, setting A to 0 again gives it a newer arrival,
// so it is drawn after B. The parent sorts when its list is next needed.
void Node::setLocalZOrder(int localZOrder) {
    m_localZOrder = localZOrder;
    m_arrival = nextArrival();
    if (m_parent) {
        m_parent->m_childrenSorted = false;
    }
}

// Marking instead of computing lets several setters share one rebuild. Descendants need no notice,
// because world transforms are not cached.
void Node::setPosition(Vec2 position) {
    m_position = position;
    m_transformDirty = true;
}

void Node::setAnchorPoint(Vec2 anchorPoint) {
    m_anchorPoint = anchorPoint;
    m_transformDirty = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

// The anchor offset is a fraction of the size, so a new size shifts the content relative to the
// position.
void Node::setContentSize(Size size) {
    m_contentSize = size;
    m_transformDirty = true;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_transformDirty = true;
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, m_scaleY);
}

void Node::setScaleY(float scaleY) {
    setScale(m_scaleX, scaleY);
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformDirty = true;
}

void Node::setSkewX(float degrees) {
    m_skewX = degrees;
    m_transformDirty = true;
}

void Node::setSkewY(float degrees) {
    m_skewY = degrees;
    m_transformDirty = true;
}

void Node::setSpinAngle(float degrees) {
    m_spinAngle = degrees;
    m_transformDirty = true;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!m_transformDirty) {
        return m_nodeToParent;
    }
    Vec2 anchor = getAnchorPointInPoints();
    // Gives the same result as the full product below: position 100, anchor 20 and scale 2 give an
    // offset of 60, and the anchor lands on 60 + 20 * 2 = 100.
    if (m_rotation == 0.0f && m_skewX == 0.0f && m_skewY == 0.0f && m_spinAngle == 0.0f) {
        // Most nodes are neither turned nor skewed; they need no trigonometry when they move every frame.
        m_nodeToParent = {
            m_scaleX, 0.0f, 0.0f, m_scaleY, m_position.x - anchor.x * m_scaleX, m_position.y - anchor.y * m_scaleY};
        m_transformDirty = false;
        return m_nodeToParent;
    }
    float radians = m_rotation * DegreesToRadians;
    float cosR = std::cos(radians);
    float sinR = std::sin(radians);
    // y is up, so a clockwise turn maps the x axis to (cos, -sin).
    AffineTransform rotate{cosR, -sinR, sinR, cosR, 0.0f, 0.0f};
    AffineTransform skew{1.0f, std::tan(m_skewY * DegreesToRadians), std::tan(m_skewX * DegreesToRadians), 1.0f, 0.0f,
                         0.0f};
    // The spin narrows x before skew and rotation apply, so its axis turns with the node. At 60
    // degrees the width is halved; past 90 the factor is negative and mirrors the node.
    float spin = std::cos(m_spinAngle * DegreesToRadians);
    AffineTransform scale{m_scaleX * spin, 0.0f, 0.0f, m_scaleY, 0.0f, 0.0f};
    // The rightmost transform acts first: the anchor moves to the origin, the node is scaled,
    // skewed and turned around it, and then placed at its position.
    m_nodeToParent = AffineTransform::translation(m_position.x, m_position.y)
                         .concat(rotate)
                         .concat(skew)
                         .concat(scale)
                         .concat(AffineTransform::translation(-anchor.x, -anchor.y));
    m_transformDirty = false;
    return m_nodeToParent;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

// Each ancestor is put on the left as the walk goes up, so the point passes through the nearest
// parent first. The product is computed anew on every call, at a cost that grows with depth.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform toWorld = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        toWorld = p->getNodeToParentTransform().concat(toWorld);
    }
    return toWorld;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// In a 100x40 node anchored at (0.5, 0.5), the local point (50, 20) becomes (0, 0).
Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.getLocation());
}

// Children that reach outside the content box do not enlarge the result.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{0.0f, 0.0f, m_contentSize.width, m_contentSize.height});
}

// The parent's flag decides, not this node's own, and the climb ends at the first parent that does
// not cascade. The division rounds down: 128 under a parent showing 128 gives 16384 / 255 = 64.
uint8_t Node::getDisplayedOpacity() const {
    if (!m_parent || !m_parent->m_cascadeOpacity) {
        return m_opacity;
    }
    return static_cast<uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
    if (!m_parent || !m_parent->m_cascadeColor) {
        return m_color;
    }
    Color3B p = m_parent->getDisplayedColor();
    return {static_cast<uint8_t>(m_color.r * p.r / 255), static_cast<uint8_t>(m_color.g * p.g / 255),
            static_cast<uint8_t>(m_color.b * p.b / 255)};
}

// m_running is set before the children are entered, so a child added by a callback is entered by
// addChild. The check on the child's own m_running keeps it from entering twice.
void Node::onEnter() {
    m_running = true;
    if (!m_paused) {
        setTargetsPaused(false);
    }
    for (const RefPtr<Node>& child : retainAll(m_children)) {
        if (child->m_parent == this && !child->m_running) {
            child->onEnter();
        }
    }
}

// Nothing is removed here, only paused, so a later onEnter can pick the same actions and schedules
// up again.
void Node::onExit() {
    setTargetsPaused(true);
    m_running = false;
    for (const RefPtr<Node>& child : retainAll(m_children)) {
        if (child->m_parent == this && child->m_running) {
            child->onExit();
        }
    }
}

// The children stay attached and the running state is unchanged; only what the managers hold for
// this subtree is dropped.
void Node::cleanup() {
    Stage& stage = Stage::instance();
    stage.getActionManager().removeAllActionsFromTarget(this);
    stage.getScheduler().unscheduleAllForTarget(this);
    stage.getEventDispatcher().removeListenersForNode(this);
    for (const RefPtr<Node>& child : retainAll(m_children)) {
        child->cleanup();
    }
}

// Both loops share one index, which relies on the list being sorted. With z-orders -2, -1, 0, 3
// the first loop stops at index 2, this node is drawn, and the second loop takes the remaining
// two. An invisible node hides its whole subtree.
void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!m_visible) {
        return;
    }
    AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    sortChildren();
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) {
        m_children[i]->visit(renderer, nodeToWorld);
    }
    draw(renderer, nodeToWorld);
    for (; i < m_children.size(); ++i) {
        m_children[i]->visit(renderer, nodeToWorld);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("NODE: action not run (%s): null action", m_name.c_str());
        return nullptr;
    }
    // An action started before the node has entered is added paused, and onEnter sets it going.
    Stage::instance().getActionManager().addAction(action, this, isFrozen());
    return action;
}

void Node::stopAction(Action* action) {
    Stage::instance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Stage::instance().getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    Stage::instance().getActionManager().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return Stage::instance().getActionManager().getActionByTag(tag, const_cast<Node*>(this));
}

std::size_t Node::getNumberOfRunningActions() const {
    return Stage::instance().getActionManager().getActionCount(const_cast<Node*>(this));
}

// The stored callback holds a plain pointer, since a retained one would keep the node alive as
// long as its schedule exists. The destructor unschedules the node, so the pointer does not
// outlive it.
std::function<void(float)> Node::retainingCallback(std::function<void(float)> callback) {
    // A callback that removes its own node must not have the node destroyed under it.
    return [this, callback = std::move(callback)](float dt) {
        RefPtr<Node> keep(this);
        callback(dt);
    };
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    Stage::instance().getScheduler().schedule(retainingCallback(std::move(callback)), this, interval, repeat, delay,
                                              isFrozen(), key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat of 0 means no firings after the first.
    Stage::instance().getScheduler().schedule(retainingCallback(std::move(callback)), this, 0.0f, 0, delay, isFrozen(),
                                              key);
}

void Node::unschedule(const std::string& key) {
    Stage::instance().getScheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Stage::instance().getScheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Stage::instance().getScheduler().isScheduled(key, this);
}

void Node::scheduleUpdate(int priority) {
    // The call is virtual, so a subclass's update runs, and it may remove its own node because of
    // the wrapper.
    Stage::instance().getScheduler().scheduleUpdate(retainingCallback([this](float dt) { update(dt); }), this, priority,
                                                    isFrozen());
}

void Node::unscheduleUpdate() {
    Stage::instance().getScheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::pause() {
    m_paused = true;
    setTargetsPaused(true);
}

// Outside a running scene this just clears the flag; the next onEnter then resumes the targets.
void Node::resume() {
    m_paused = false;
    if (m_running) {
        setTargetsPaused(false);
    }
}

// Event listeners are not touched, so pausing a node does not silence them here.
void Node::setTargetsPaused(bool paused) {
    Stage& stage = Stage::instance();
    if (paused) {
        stage.getScheduler().pauseTarget(this);
        stage.getActionManager().pauseTarget(this);
    } else {
        stage.getScheduler().resumeTarget(this);
        stage.getActionManager().resumeTarget(this);
    }
}

} // namespace engine
