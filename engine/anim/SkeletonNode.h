#pragma once

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// A node that plays and draws a skeleton. The skeleton's origin is the node's origin (0, 0) and its units
// are design points; bone and polygon positions are in this node's space. While the node is on the stage
// it advances every frame; update(0) shows the current pose at once. create() returns it autoreleased.
//
// Listeners: the end listener gets the track when a non-looping animation of it reaches its end (that
// animation is still current during the call; a queued one becomes current after it) and, inside
// setAnimation or a clear, for an animation replaced before it finished. A loop boundary is no end, and an
// animation ends at most once. The event listener gets every fired event key, once per pass over it.
class SkeletonNode : public Node {
public:
    using EndListener = std::function<void(int track)>;
    using EventListener =
        std::function<void(const std::string& name, int intValue, float floatValue, const std::string& stringValue)>;

    // Reads a skeleton file and its atlas (page pictures next to the atlas) through the FileSystem; lengths
    // are multiplied by `scale`. Null, logged, when either cannot be read.
    [[nodiscard]] static SkeletonNode* create(const std::string& jsonFile, const std::string& atlasFile,
                                              float scale = 1.0f);
    // A node over data read before; the data is shared, never copied.
    [[nodiscard]] static SkeletonNode* create(std::shared_ptr<const SkeletonData> data);

    // Play `name` on the track at once (dropping the track's queue) / after the track's last animation:
    // delay > 0 counts from that animation's start, delay <= 0 from its end (the next loop end for a
    // looping one). False, logged, for an unknown name.
    bool setAnimation(int track, const std::string& name, bool loop);
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    void clearTrack(int track);
    void clearTracks();
    // Name of the animation current on the track; empty when none.
    [[nodiscard]] std::string getCurrentAnimationName(int track) const;
    [[nodiscard]] bool hasAnimation(const std::string& name) const;

    void setEndListener(EndListener listener) { m_endListener = std::move(listener); }
    void setEventListener(EventListener listener) { m_eventListener = std::move(listener); }

    // Advances the animations by `seconds` and poses the skeleton.
    void update(float seconds) override;

    // The bone, or null. Its position in this node's space is bone->getWorldPosition().
    [[nodiscard]] const Bone* findBone(const std::string& name) const { return m_skeleton.findBone(name); }
    // The named bone's origin in this node's space / in world space; the node's origin (logged) when unknown.
    [[nodiscard]] Vec2 getBonePosition(const std::string& name) const;
    [[nodiscard]] Vec2 getBoneWorldPosition(const std::string& name) const;

    [[nodiscard]] const Slot* findSlot(const std::string& name) const { return m_skeleton.findSlot(name); }
    // The attachment `key` of the slot, or null.
    [[nodiscard]] const Attachment* findAttachment(const std::string& slot, const std::string& key) const {
        return m_skeleton.findAttachment(slot, key);
    }
    // Shows another attachment of the slot (empty key: none) until an animation keys the slot. False when
    // the slot or the attachment is unknown.
    bool setAttachment(const std::string& slot, const std::string& key);

    [[nodiscard]] Skeleton& getSkeleton() { return m_skeleton; }
    [[nodiscard]] const Skeleton& getSkeleton() const { return m_skeleton; }
    [[nodiscard]] AnimationState& getAnimationState() { return m_state; }
    [[nodiscard]] const AnimationState& getAnimationState() const { return m_state; }

    void onEnter() override;
    // Draws the region attachments in draw order, tinted by slot, attachment and the node's displayed colour
    // and opacity, with each slot's blend mode.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    explicit SkeletonNode(std::shared_ptr<const SkeletonData> data);

protected:
    // Every track event of the animation state; the base calls the end listener.
    virtual void onTrackEvent(int track, AnimationState::TrackEvent event);
    [[nodiscard]] const SkeletonAnimation* findAnimation(const std::string& name) const;

private:
    Skeleton m_skeleton;
    AnimationState m_state;
    EndListener m_endListener;
    EventListener m_eventListener;
};

} // namespace engine
