#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The current pose of a bone. Local values are relative to the parent; `world` maps the bone's space to
// skeleton space (the skeleton node's space).
struct Bone {
    const BoneData* data = nullptr;
    float x = 0.0f, y = 0.0f, rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float shearX = 0.0f, shearY = 0.0f;
    AffineTransform world;

    [[nodiscard]] Vec2 getWorldPosition() const { return {world.tx, world.ty}; }
    // Direction of the bone's x axis in skeleton space, degrees counter-clockwise.
    [[nodiscard]] float getWorldRotation() const;
};

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    Color4F color;
    const Attachment* attachment = nullptr; // null: shows nothing
};

// One posable instance of shared skeleton data: bones, slots with their attachments, and the draw order.
// Call updateWorldTransform() after changing bones.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    [[nodiscard]] const SkeletonData& getData() const { return *m_data; }
    [[nodiscard]] const std::shared_ptr<const SkeletonData>& getDataPointer() const { return m_data; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void setSlotColorsToSetupPose();
    void setDrawOrderToSetupPose();

    // Where the root's parent space sits in skeleton space.
    void setPosition(Vec2 position) { m_position = position; }
    [[nodiscard]] Vec2 getPosition() const { return m_position; }
    // Computes every bone's world transform from the local values, parents first.
    void updateWorldTransform();

    [[nodiscard]] std::vector<Bone>& getBones() { return m_bones; }
    [[nodiscard]] const std::vector<Bone>& getBones() const { return m_bones; }
    [[nodiscard]] std::vector<Slot>& getSlots() { return m_slots; }
    [[nodiscard]] const std::vector<Slot>& getSlots() const { return m_slots; }
    // Slot indices, back to front.
    [[nodiscard]] std::vector<int>& getDrawOrder() { return m_drawOrder; }
    [[nodiscard]] const std::vector<int>& getDrawOrder() const { return m_drawOrder; }

    [[nodiscard]] Bone* findBone(const std::string& name);
    [[nodiscard]] const Bone* findBone(const std::string& name) const;
    [[nodiscard]] Slot* findSlot(const std::string& name);
    [[nodiscard]] const Slot* findSlot(const std::string& name) const;
    // The attachment that `key` names for the slot, or null.
    [[nodiscard]] const Attachment* findAttachment(const std::string& slot, const std::string& key) const;
    // Shows the named attachment in the slot (an empty key hides it). False when either is unknown.
    bool setAttachment(const std::string& slot, const std::string& key);

    // Bounding rectangle of the visible region attachments in skeleton space; empty when none shows.
    [[nodiscard]] Rect getRegionBounds() const;

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::vector<int> m_drawOrder;
    Vec2 m_position;
};

} // namespace engine
