/*
 * Holds the current pose of one character and turns it into skeleton space. The constructor builds
 * one bone and one slot for each entry of the shared data, in the same order, so an index found in
 * the data also addresses the pose. Resets and slot changes write local values, attachments and
 * draw order; updateWorldTransform then combines the local bone values into the world matrices.
 * getRegionBounds reads those matrices, so after a bone change it gives old results until
 * updateWorldTransform has run.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

// The bone's local 2x2 matrix (columns are its x and y axes) plus its offset, as a transform.
AffineTransform localTransform(const Bone& bone) {
    // Shear X turns the x axis and shear Y the y axis, each on its own. With zero rotation and
    // shear and unit scale the axes are (1,0) and (0,1); with shearY 30 the y axis points to 120
    // degrees while x stays at 0.
    float rx = (bone.rotation + bone.shearX) * DegreesToRadians;
    float ry = (bone.rotation + 90.0f + bone.shearY) * DegreesToRadians;
    return {std::cos(rx) * bone.scaleX,
            std::sin(rx) * bone.scaleX,
            std::cos(ry) * bone.scaleY,
            std::sin(ry) * bone.scaleY,
            bone.x,
            bone.y};
}

} // namespace

float Bone::getWorldRotation() const {
    // Reads the x axis from the last computed world matrix, so the result lies between -180 and
    // 180 and includes the parents' rotation.
    return std::atan2(world.b, world.a) / DegreesToRadians;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    for (const BoneData& boneData : m_data->bones) {
        Bone bone;
        // Points into the shared data, which m_data keeps alive for as long as this skeleton.
        bone.data = &boneData;
        m_bones.push_back(bone);
    }
    for (const SlotData& slotData : m_data->slots) {
        Slot slot;
        slot.data = &slotData;
        slot.bone = slotData.bone;
        m_slots.push_back(slot);
    }
    // The local values must be filled in first, because the world matrices are computed from them.
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : m_bones) {
        const BoneData& d = *bone.data;
        bone.x = d.x;
        bone.y = d.y;
        bone.rotation = d.rotation;
        bone.scaleX = d.scaleX;
        bone.scaleY = d.scaleY;
        bone.shearX = d.shearX;
        bone.shearY = d.shearY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    setSlotColorsToSetupPose();
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const std::string& key = m_slots[i].data->attachment;
        // Attachments are looked up per slot, so the same key may give different attachments in
        // two slots. A key the skin doesn't hold leaves the slot showing nothing.
        m_slots[i].attachment = key.empty() ? nullptr : m_data->findAttachment(static_cast<int>(i), key);
    }
    setDrawOrderToSetupPose();
}

void Skeleton::setSlotColorsToSetupPose() {
    for (Slot& slot : m_slots) {
        slot.color = slot.data->color;
    }
}

void Skeleton::setDrawOrderToSetupPose() {
    m_drawOrder.resize(m_slots.size());
    for (std::size_t i = 0; i < m_drawOrder.size(); ++i) {
        m_drawOrder[i] = static_cast<int>(i);
    }
}

void Skeleton::updateWorldTransform() {
    for (Bone& bone : m_bones) {
        AffineTransform local = localTransform(bone);
        int parent = bone.data->parent;
        // The root's parent is the skeleton's placement; the loader guarantees parents come first.
        AffineTransform parentWorld =
            parent < 0 ? AffineTransform::translation(m_position.x, m_position.y) : m_bones[parent].world;
        // The parent matrix is on the left: a point goes through the bone's local transform first,
        // then the parent's.
        bone.world = parentWorld.concat(local);
    }
}

Bone* Skeleton::findBone(const std::string& name) {
    int index = m_data->findBone(name);
    return index < 0 ? nullptr : &m_bones[index];
}

const Bone* Skeleton::findBone(const std::string& name) const {
    // The cast only reuses the lookup above, which changes nothing; the result becomes const again
    // on return.
    return const_cast<Skeleton*>(this)->findBone(name);
}

Slot* Skeleton::findSlot(const std::string& name) {
    int index = m_data->findSlot(name);
    return index < 0 ? nullptr : &m_slots[index];
}

const Slot* Skeleton::findSlot(const std::string& name) const {
    return const_cast<Skeleton*>(this)->findSlot(name);
}

const Attachment* Skeleton::findAttachment(const std::string& slot, const std::string& key) const {
    int index = m_data->findSlot(slot);
    return index < 0 ? nullptr : m_data->findAttachment(index, key);
}

bool Skeleton::setAttachment(const std::string& slot, const std::string& key) {
    int index = m_data->findSlot(slot);
    if (index < 0) {
        return false;
    }
    const Attachment* attachment = nullptr;
    if (!key.empty()) {
        attachment = m_data->findAttachment(index, key);
        // An unknown key leaves the slot as it was, unlike an empty key, which stores null.
        if (!attachment) {
            return false;
        }
    }
    m_slots[index].attachment = attachment;
    return true;
}

Rect Skeleton::getRegionBounds() const {
    bool any = false;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    for (const Slot& slot : m_slots) {
        if (!slot.attachment || slot.attachment->type != Attachment::Type::Region) {
            continue;
        }
        for (Vec2 corner : slot.attachment->corners) {
            Vec2 p = m_bones[slot.bone].world.apply(corner);
            // The first corner seeds all four limits. Starting from zero instead would stretch the
            // rectangle to the origin.
            x0 = any ? std::min(x0, p.x) : p.x;
            y0 = any ? std::min(y0, p.y) : p.y;
            x1 = any ? std::max(x1, p.x) : p.x;
            y1 = any ? std::max(y1, p.y) : p.y;
            any = true;
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
