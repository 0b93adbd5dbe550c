/*
 * Looks up parts of the shared skeleton data by name, giving an index or a pointer into the
 * containers, and reports a miss as -1 or null.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// A linear search; with equal names the first one wins.
template <class T> int findByName(const std::vector<T>& items, const std::string& name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

// Defined here, where Texture2D is a complete type, so that the texture references can be
// released.
SkeletonData::~SkeletonData() = default;

int SkeletonData::findBone(const std::string& boneName) const {
    return findByName(bones, boneName);
}

int SkeletonData::findSlot(const std::string& slotName) const {
    return findByName(slots, slotName);
}

int SkeletonData::findEvent(const std::string& eventName) const {
    return findByName(events, eventName);
}

const SkeletonAnimation* SkeletonData::findAnimation(const std::string& animationName) const {
    int index = findByName(animations, animationName);
    return index < 0 ? nullptr : &animations[index];
}

const Attachment* SkeletonData::findAttachment(int slot, const std::string& key) const {
    // The range check also covers the -1 of a failed findSlot.
    if (slot < 0 || slot >= static_cast<int>(skin.size())) {
        return nullptr;
    }
    auto found = skin[slot].find(key);
    return found == skin[slot].end() ? nullptr : &found->second;
}

} // namespace engine
