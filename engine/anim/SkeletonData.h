#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Attachment.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

enum class SlotBlendMode { Normal, Additive, Multiply, Screen };

// Setup pose of a bone: lengths in skeleton units (load scale applied), angles in degrees, counter-clockwise.
struct BoneData {
    std::string name;
    int parent = -1; // index into SkeletonData::bones; parents precede their children
    float length = 0.0f;
    float x = 0.0f, y = 0.0f, rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float shearX = 0.0f, shearY = 0.0f;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachment; // shown in the setup pose; empty: none
    SlotBlendMode blend = SlotBlendMode::Normal;
};

// The setup values of an event; keys of an animation's event timeline may override them.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// Everything read from one skeleton document: shared, never changed, by every skeleton made from it.
// Slots are listed in setup draw order (later slots draw on top).
struct SkeletonData {
    SkeletonData() = default;
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;
    ~SkeletonData();

    std::string name; // the armature name, or the file a skeleton was read from
    Rect setupBounds; // as the editor exported it; may be empty
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    // The default skin: per slot index, attachment key -> attachment.
    std::vector<std::map<std::string, Attachment>> skin;
    std::vector<EventData> events;
    std::vector<SkeletonAnimation> animations; // in file order
    // Keeps the textures the region attachments point to alive.
    std::vector<RefPtr<Texture2D>> textures;

    // Index of the named bone, slot or event, or -1.
    [[nodiscard]] int findBone(const std::string& boneName) const;
    [[nodiscard]] int findSlot(const std::string& slotName) const;
    [[nodiscard]] int findEvent(const std::string& eventName) const;
    [[nodiscard]] const SkeletonAnimation* findAnimation(const std::string& animationName) const;
    [[nodiscard]] const Attachment* findAttachment(int slot, const std::string& key) const;
};

} // namespace engine
