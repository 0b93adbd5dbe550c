#pragma once

#include "engine/anim/SkeletonNode.h"

#include <functional>
#include <string>

namespace engine {

// An armature from the ArmatureLibrary, playing its animations ("movements") on track 0, by index (their
// order in the file) or by name. Its content box is the setup pose's picture bounds, with the anchor point
// on the armature's origin, so the node's position is where the origin stands. create() returns it
// autoreleased.
class ArmatureNode : public SkeletonNode {
public:
    enum class MovementEvent { Started, Finished, Looped };
    // AsAuthored loops the movements whose "loop" is true in the file.
    enum class Loop { AsAuthored, Once, Forever };
    using MovementListener =
        std::function<void(ArmatureNode& armature, MovementEvent event, const std::string& movement)>;

    // Null (logged) when the library holds no armature of that name.
    [[nodiscard]] static ArmatureNode* create(const std::string& armatureName);

    // Starts the movement at once, replacing the current one. False (logged) when there is no such movement.
    bool play(int index, Loop loop = Loop::AsAuthored);
    bool play(const std::string& name, Loop loop = Loop::AsAuthored);
    [[nodiscard]] int getMovementCount() const;
    // The movement's name; empty for an index out of range.
    [[nodiscard]] std::string getMovementName(int index) const;
    // Index of the current movement, or -1.
    [[nodiscard]] int getCurrentMovementIndex() const;

    // Started when a movement begins, Finished when one played once reaches its end (it holds its last pose),
    // Looped each time a looping one passes its end. The listener may play another movement or remove the node.
    void setMovementListener(MovementListener listener) { m_movementListener = std::move(listener); }

    explicit ArmatureNode(std::shared_ptr<const SkeletonData> data);

protected:
    void onTrackEvent(int track, AnimationState::TrackEvent event) override;

private:
    bool play(const SkeletonAnimation& movement, Loop loop);

    MovementListener m_movementListener;
};

} // namespace engine
