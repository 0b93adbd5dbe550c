/*
 * Turns a skeleton file and its atlas into a scene node, plays animations on it and draws its
 * region attachments as textured quads. The animation state works on the node's own skeleton: an
 * update advances the tracks, applies the pose and then recomputes the bones' world transforms,
 * which draw() reads. In the other direction the state reports through two callbacks set in the
 * constructor, which pass track ends and event keys on to the listeners.
 */
#include "engine/anim/SkeletonNode.h"

#include "engine/anim/Atlas.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {

// Our textures hold premultiplied alpha, so the source factor is ONE where straight alpha would use SRC_ALPHA.
BlendFunc blendFor(SlotBlendMode mode) {
    switch (mode) {
    case SlotBlendMode::Normal:
        break;
    case SlotBlendMode::Additive:
        // Alpha already scales the source colour, so it is simply added: 0.4 over 0.5 gives 0.9.
        return {BlendFunc::One, BlendFunc::One};
    case SlotBlendMode::Multiply:
        // Source * destination + destination * (1 - alpha). A premultiplied 0.25 at alpha 0.5 over
        // 0.8 gives 0.2 + 0.4 = 0.6, halfway between the untouched 0.8 and the full product 0.4.
        return {BlendFunc::DstColor, BlendFunc::OneMinusSrcAlpha};
    case SlotBlendMode::Screen:
        // Source + destination * (1 - source): 0.5 over 0.5 gives 0.75, so light areas approach 1
        // without passing it.
        return {BlendFunc::One, BlendFunc::OneMinusSrcColor};
    }
    return BlendFunc::alphaPremultiplied();
}

// Rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. The clamp comes first because a value
// above 1 would not fit in the byte.
uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

SkeletonNode* SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    std::unique_ptr<Atlas> atlas = Atlas::load(atlasFile);
    if (!atlas) {
        return nullptr;
    }
    std::string text = FileSystem::instance().readText(jsonFile);
    if (text.empty()) {
        log("SKELETON: cannot read skeleton (%s): the file is missing or empty", jsonFile.c_str());
        return nullptr;
    }
    // The lookup borrows the local atlas, so it may be called only while this function runs.
    std::shared_ptr<SkeletonData> data = SkeletonJson::readSkeleton(
        text, jsonFile, scale, [&](const std::string& path) { return atlas->findRegion(path); });
    return data ? create(std::move(data)) : nullptr;
}

SkeletonNode* SkeletonNode::create(std::shared_ptr<const SkeletonData> data) {
    return data ? createAutoreleased<SkeletonNode>(std::move(data)) : nullptr;
}

// m_state is built from m_skeleton, so m_skeleton must stay declared first: members are
// initialised in declaration order. Both callbacks capture this, and the track callback goes
// through the virtual onTrackEvent() so that a subclass can step in.
SkeletonNode::SkeletonNode(std::shared_ptr<const SkeletonData> data)
    : m_skeleton(std::move(data)), m_state(m_skeleton) {
    m_state.setTrackListener([this](int track, AnimationState::TrackEvent event) { onTrackEvent(track, event); });
    m_state.setEventListener([this](int, const EventKey& key) {
        if (m_eventListener) {
            // Assigning to a std::function destroys its old target; calling a copy keeps the
            // running listener's captures alive.
            EventListener listener = m_eventListener; // the listener may replace itself
            listener(m_skeleton.getData().events[key.event].name, key.intValue, key.floatValue, key.stringValue);
        }
    });
}

void SkeletonNode::onTrackEvent(int track, AnimationState::TrackEvent event) {
    // Other events are dropped here. An override that does not call this base version silences the
    // end listener.
    bool ended = event == AnimationState::TrackEvent::Finished || event == AnimationState::TrackEvent::Replaced;
    if (ended && m_endListener) {
        EndListener listener = m_endListener; // the listener may replace itself
        listener(track);
    }
}

const SkeletonAnimation* SkeletonNode::findAnimation(const std::string& name) const {
    const SkeletonAnimation* animation = m_skeleton.getData().findAnimation(name);
    if (!animation) {
        log("SKELETON: animation \"%s\" not found (%s)", name.c_str(), m_skeleton.getData().name.c_str());
    }
    return animation;
}

bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimation* animation = findAnimation(name);
    // An unknown name leaves the track as it was.
    if (animation) {
        m_state.setAnimation(track, animation, loop);
    }
    return animation != nullptr;
}

bool SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonAnimation* animation = findAnimation(name);
    if (animation) {
        m_state.addAnimation(track, animation, loop, delay);
    }
    return animation != nullptr;
}

void SkeletonNode::clearTrack(int track) {
    m_state.clearTrack(track);
}

void SkeletonNode::clearTracks() {
    m_state.clearTracks();
}

std::string SkeletonNode::getCurrentAnimationName(int track) const {
    const SkeletonAnimation* animation = m_state.getCurrent(track);
    return animation ? animation->name : std::string();
}

bool SkeletonNode::hasAnimation(const std::string& name) const {
    // Asks the data directly instead of findAnimation(), so a miss is a plain answer and not
    // logged by this class.
    return m_skeleton.getData().findAnimation(name) != nullptr;
}

void SkeletonNode::update(float seconds) {
    // The order matters: apply() needs the advanced time, and world transforms computed before it
    // would still show the previous pose.
    m_state.update(seconds);
    m_state.apply();
    m_skeleton.updateWorldTransform();
}

Vec2 SkeletonNode::getBonePosition(const std::string& name) const {
    const Bone* bone = m_skeleton.findBone(name);
    if (!bone) {
        log("SKELETON: bone \"%s\" not found (%s)", name.c_str(), m_skeleton.getData().name.c_str());
        return {};
    }
    return bone->getWorldPosition();
}

Vec2 SkeletonNode::getBoneWorldPosition(const std::string& name) const {
    return convertToWorldSpace(getBonePosition(name));
}

bool SkeletonNode::setAttachment(const std::string& slot, const std::string& key) {
    return m_skeleton.setAttachment(slot, key);
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    // Entering again after a clean-up needs the frame update back.
    scheduleUpdate();
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Color3B tint = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.0f;
    const std::vector<Bone>& bones = m_skeleton.getBones();
    for (int index : m_skeleton.getDrawOrder()) {
        const Slot& slot = m_skeleton.getSlots()[index];
        const Attachment* attachment = slot.attachment;
        if (!attachment || attachment->type != Attachment::Type::Region || !attachment->region.texture) {
            continue;
        }
        const Color4F& own = attachment->color;
        // The three alphas multiply, so a zero in one of them hides the slot; such a quad would
        // leave the picture unchanged in each blend mode used here. With node opacity 51 and the
        // other factors 1, alpha is 0.2, and a tint red of 200 is written as 40 beside an alpha
        // byte of 51.
        float alpha = opacity * slot.color.a * own.a;
        if (alpha <= 0.0f) {
            continue;
        }
        // Vertex colours are premultiplied, like the textures.
        Color4B color{toByte(tint.r / 255.0f * slot.color.r * own.r * alpha),
                      toByte(tint.g / 255.0f * slot.color.g * own.g * alpha),
                      toByte(tint.b / 255.0f * slot.color.b * own.b * alpha), toByte(alpha)};
        // Corners are relative to the slot's bone: its world transform takes them into node space,
        // and nodeToWorld goes on from there.
        AffineTransform toWorld = nodeToWorld.concat(bones[slot.bone].world);
        TexturedVertex quad[4];
        for (int i = 0; i < 4; ++i) {
            quad[i].position = toWorld.apply(attachment->corners[i]);
            quad[i].color = color;
            quad[i].u = attachment->region.uvs[i].x;
            quad[i].v = attachment->region.uvs[i].y;
        }
        RenderState state;
        state.blend = blendFor(slot.data->blend);
        renderer.drawQuad(attachment->region.texture, state, quad);
    }
}

} // namespace engine
