/*
 * Makes a skeleton node out of library data and plays its animations on track 0. The constructor
 * fits the content box and anchor point to the skeleton's bounds once. Both public play()
 * overloads look up an animation and pass it to the private one, which starts it on the animation
 * state; track events come back through onTrackEvent(), which translates those of track 0 for the
 * movement listener.
 */
#include "engine/anim/ArmatureNode.h"

#include "engine/anim/ArmatureLibrary.h"
#include "engine/core/Log.h"

namespace engine {

ArmatureNode* ArmatureNode::create(const std::string& armatureName) {
    std::shared_ptr<const SkeletonData> data = ArmatureLibrary::instance().find(armatureName);
    if (!data) {
        log("ARMATURE: cannot create armature (%s): no loaded armature file holds it", armatureName.c_str());
        return nullptr;
    }
    return createAutoreleased<ArmatureNode>(std::move(data));
}

ArmatureNode::ArmatureNode(std::shared_ptr<const SkeletonData> data) : SkeletonNode(std::move(data)) {
    Skeleton& skeleton = getSkeleton();
    Rect bounds = skeleton.getRegionBounds();
    // Bounds starting at (-30, -10) and sized 100 × 200 give origin (30, 10) and anchor (0.3,
    // 0.05). A side without extent gets 0 for both, which also avoids dividing by zero below.
    Vec2 origin = {bounds.size.width > 0.0f ? -bounds.minX() : 0.0f, bounds.size.height > 0.0f ? -bounds.minY() : 0.0f};
    // The skeleton moves so that its pictures start at the content box's corner, and the anchor point marks
    // where its origin went.
    skeleton.setPosition(origin);
    skeleton.updateWorldTransform();
    setContentSize(bounds.size);
    setAnchorPoint({bounds.size.width > 0.0f ? origin.x / bounds.size.width : 0.0f,
                    bounds.size.height > 0.0f ? origin.y / bounds.size.height : 0.0f});
}

bool ArmatureNode::play(int index, Loop loop) {
    if (index < 0 || index >= getMovementCount()) {
        log("ARMATURE: movement %d not found (%s): it has %d movements", index, getSkeleton().getData().name.c_str(),
            getMovementCount());
        return false;
    }
    return play(getSkeleton().getData().animations[index], loop);
}

bool ArmatureNode::play(const std::string& name, Loop loop) {
    const SkeletonAnimation* movement = findAnimation(name);
    return movement && play(*movement, loop);
}

bool ArmatureNode::play(const SkeletonAnimation& movement, Loop loop) {
    bool loops = loop == Loop::AsAuthored ? movement.loop : loop == Loop::Forever;
    // Track events are delivered while this call runs, so the movement listener may run before
    // play() returns.
    getAnimationState().setAnimation(0, &movement, loops);
    return true;
}

int ArmatureNode::getMovementCount() const {
    return static_cast<int>(getSkeleton().getData().animations.size());
}

std::string ArmatureNode::getMovementName(int index) const {
    if (index < 0 || index >= getMovementCount()) {
        return {};
    }
    return getSkeleton().getData().animations[index].name;
}

int ArmatureNode::getCurrentMovementIndex() const {
    const SkeletonAnimation* current = getAnimationState().getCurrent(0);
    const std::vector<SkeletonAnimation>& movements = getSkeleton().getData().animations;
    // Works because play() hands the state pointers into this same vector: the third movement
    // gives 2. Track 0 must therefore hold only animations of this skeleton's data.
    return current ? static_cast<int>(current - movements.data()) : -1;
}

void ArmatureNode::onTrackEvent(int track, AnimationState::TrackEvent event) {
    SkeletonNode::onTrackEvent(track, event);
    // Replaced has no counterpart in MovementEvent, so a movement that is cut short reports no end
    // to the listener.
    if (track != 0 || !m_movementListener || event == AnimationState::TrackEvent::Replaced) {
        return;
    }
    const MovementEvent movementEvent = event == AnimationState::TrackEvent::Started    ? MovementEvent::Started
                                        : event == AnimationState::TrackEvent::Finished ? MovementEvent::Finished
                                                                                        : MovementEvent::Looped;
    MovementListener listener = m_movementListener; // the listener may replace itself
    // Keeps the node alive when the listener removes it from its parent.
    RefPtr<ArmatureNode> keep(this);
    // A finished movement is still current during this call, so the name is that of the movement
    // that ended.
    listener(*this, movementEvent, getCurrentAnimationName(0));
}

} // namespace engine
