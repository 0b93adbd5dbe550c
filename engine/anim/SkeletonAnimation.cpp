/*
 * Samples keyed timelines at a point in time and writes the result into a skeleton's local pose.
 * For each timeline apply finds the last key reached, blends towards the next one where the
 * property allows it, and leaves the target untouched while no key has been reached. World
 * matrices aren't recomputed here, so the caller must run updateWorldTransform afterwards. Bone
 * and slot indices are used unchecked, so the skeleton must be made from the data this animation
 * belongs to.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Index of the last key whose time is <= time, or -1 before the first key.
template <class Key> int keyAtOrBefore(const std::vector<Key>& keys, float time) {
    // Needs keys sorted by time. With keys at 0, 1 and 2, time 1 gives index 1, time 0.5 gives 0
    // and time 9 gives 2. Among keys of equal time the last one wins.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

// Weight of keys[index + 1] at `time`, using the curve of keys[index].
template <class Key> float weightToNext(const std::vector<Key>& keys, int index, float time) {
    const Key& key = keys[index];
    // The caller must make sure that a next key exists. For keys at 1 and 3, time 2 gives the
    // curve the fraction (2 - 1) / 2 = 0.5; the test on the span avoids a division by zero.
    float span = keys[index + 1].time - key.time;
    return key.curve.apply(span > 0.0f ? (time - key.time) / span : 1.0f);
}

// Wraps an angle difference into (-180, 180] so rotation between keys takes the short way round.
float shortestAngle(float degrees) {
    // fmod keeps the sign of its input, so the value lies between -360 and 360 and one correction
    // is enough: 340 becomes -20 and -190 becomes 170.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) {
        degrees -= 360.0f;
    } else if (degrees <= -180.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

Vec2 sampleBone(const BoneTimeline& timeline, int index, float time) {
    const std::vector<BoneTimeline::Key>& keys = timeline.keys;
    Vec2 value = keys[index].value;
    // After the last key its value is held, and there is no next key to read.
    if (index + 1 == static_cast<int>(keys.size())) {
        return value;
    }
    float weight = weightToNext(keys, index, time);
    Vec2 next = keys[index + 1].value;
    if (timeline.property == BoneTimeline::Property::Rotate) {
        // From 10 to 350 degrees the difference 340 becomes -20, so halfway the angle is 0 rather
        // than 180.
        return {value.x + shortestAngle(next.x - value.x) * weight, 0.0f};
    }
    return Vec2::lerp(value, next, weight);
}

void applyBone(const BoneTimeline& timeline, Bone& bone, float time) {
    int index = keyAtOrBefore(timeline.keys, time);
    if (index < 0) {
        return; // before the first key the setup value stays
    }
    Vec2 value = sampleBone(timeline, index, time);
    const BoneData& setup = *bone.data;
    switch (timeline.property) {
    case BoneTimeline::Property::Rotate:
        // Values are combined with the setup pose, not the current one, so repeated calls don't
        // add up. A setup rotation of 30 with a key of 15 gives 45; scales multiply, so 2 with 1.5
        // gives 3.
        bone.rotation = setup.rotation + value.x;
        break;
    case BoneTimeline::Property::Translate:
        bone.x = setup.x + value.x;
        bone.y = setup.y + value.y;
        break;
    case BoneTimeline::Property::Scale:
        bone.scaleX = setup.scaleX * value.x;
        bone.scaleY = setup.scaleY * value.y;
        break;
    case BoneTimeline::Property::Shear:
        bone.shearX = setup.shearX + value.x;
        bone.shearY = setup.shearY + value.y;
        break;
    }
}

Color4F sampleColor(const ColorTimeline& timeline, int index, float time) {
    const std::vector<ColorTimeline::Key>& keys = timeline.keys;
    Color4F color = keys[index].color;
    if (index + 1 == static_cast<int>(keys.size())) {
        return color;
    }
    float w = weightToNext(keys, index, time);
    Color4F next = keys[index + 1].color;
    return {color.r + (next.r - color.r) * w, color.g + (next.g - color.g) * w, color.b + (next.b - color.b) * w,
            color.a + (next.a - color.a) * w};
}

} // namespace

void SkeletonAnimation::apply(Skeleton& skeleton, float time) const {
    std::vector<Bone>& bones = skeleton.getBones();
    for (const BoneTimeline& timeline : boneTimelines) {
        applyBone(timeline, bones[timeline.bone], time);
    }
    std::vector<Slot>& slots = skeleton.getSlots();
    for (const ColorTimeline& timeline : colorTimelines) {
        int index = keyAtOrBefore(timeline.keys, time);
        if (index >= 0) {
            // Colours replace the setup colour instead of being multiplied with it.
            slots[timeline.slot].color = sampleColor(timeline, index, time);
        }
    }
    for (const AttachmentTimeline& timeline : attachmentTimelines) {
        int index = keyAtOrBefore(timeline.keys, time);
        if (index >= 0) {
            const std::string& key = timeline.keys[index].name;
            // Attachments switch at the key without blending. A name that the slot's skin entry
            // lacks hides the slot, just as an empty name does.
            slots[timeline.slot].attachment =
                key.empty() ? nullptr : skeleton.getData().findAttachment(timeline.slot, key);
        }
    }
    int orderIndex = keyAtOrBefore(drawOrder, time);
    if (orderIndex >= 0) {
        if (drawOrder[orderIndex].order.empty()) {
            skeleton.setDrawOrderToSetupPose();
        } else {
            skeleton.getDrawOrder() = drawOrder[orderIndex].order;
        }
    }
}

// Bones and slot colours are left alone; a caller that wants those back must reset them on the
// skeleton.
void SkeletonAnimation::restoreSetup(Skeleton& skeleton) const {
    std::vector<Slot>& slots = skeleton.getSlots();
    for (const AttachmentTimeline& timeline : attachmentTimelines) {
        Slot& slot = slots[timeline.slot];
        const std::string& key = slot.data->attachment;
        slot.attachment = key.empty() ? nullptr : skeleton.getData().findAttachment(timeline.slot, key);
    }
    if (!drawOrder.empty()) {
        skeleton.setDrawOrderToSetupPose();
    }
}

} // namespace engine
