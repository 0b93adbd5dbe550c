#pragma once

#include "engine/anim/Curve.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <string>
#include <vector>

namespace engine {

class Skeleton;

// Keys of one animated bone property. Rotate keys keep the angle in value.x (degrees); translate keys are in
// skeleton units (load scale applied); scale keys are factors; shear keys are degrees.
struct BoneTimeline {
    enum class Property { Rotate, Translate, Scale, Shear };
    struct Key {
        float time = 0.0f;
        Vec2 value;
        Curve curve; // towards the next key
    };
    int bone = 0;
    Property property = Property::Rotate;
    std::vector<Key> keys; // sorted by time
};

// An empty name hides the slot's attachment.
struct AttachmentTimeline {
    struct Key {
        float time = 0.0f;
        std::string name;
    };
    int slot = 0;
    std::vector<Key> keys;
};

struct ColorTimeline {
    struct Key {
        float time = 0.0f;
        Color4F color;
        Curve curve;
    };
    int slot = 0;
    std::vector<Key> keys;
};

struct EventKey {
    float time = 0.0f;
    int event = 0; // index into SkeletonData::events
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// order[i] is the slot drawn i-th; an empty order is the setup order.
struct DrawOrderKey {
    float time = 0.0f;
    std::vector<int> order;
};

// A named animation of a skeleton: its timelines and its length in seconds (the time of its last key).
struct SkeletonAnimation {
    std::string name;
    float duration = 0.0f;
    bool loop = false; // how an armature plays it unless told otherwise
    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<ColorTimeline> colorTimelines;
    std::vector<EventKey> events; // sorted by time
    std::vector<DrawOrderKey> drawOrder;

    // Poses the skeleton at `time` (0..duration). Bone and colour values are set over the setup pose;
    // attachments and draw order change only from their first key on.
    void apply(Skeleton& skeleton, float time) const;
    // Sets the attachments and the draw order that this animation keys back to the setup pose.
    void restoreSetup(Skeleton& skeleton) const;
};

} // namespace engine
