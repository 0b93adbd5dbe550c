/*
 * Turns elapsed time into a frame number and writes the key values for that frame to the nodes
 * under the target. play() and playFrom() set the range through begin(); bind() then resolves each
 * track's node name, show() applies every bound track, and step() advances the frame until
 * reachEnd() runs the callbacks. Bindings exist only while there is a target, so a range chosen
 * earlier is kept and shown by start().
 */
#include "engine/ui/Timeline.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/NodeTree.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Frames reached within this much count as reached, so a 30-frame range at 60 frames per second stepped
// at 1/60 s ends on the 30th step despite rounding.
constexpr double FrameEpsilon = 1e-3;

using Property = TimelineData::Property;
using Key = TimelineData::Key;

// Nodes of other kinds than these three are left as they are.
void showPicture(Node& node, const Key& key) {
    if (auto* image = dynamic_cast<ImageView*>(&node)) {
        image->loadTexture(key.texture, key.textureType);
    } else if (auto* button = dynamic_cast<Button*>(&node)) {
        button->loadTextureNormal(key.texture, key.textureType);
    } else if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        if (key.textureType == TextureType::SpriteFrame) {
            sprite->setSpriteFrame(key.texture);
        } else {
            sprite->setTexture(TextureCache::instance().load(key.texture));
        }
    }
}

} // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
    return createAutoreleased<Timeline>(std::move(data));
}

Timeline::Timeline(std::shared_ptr<const TimelineData> data) : m_data(std::move(data)) {}

// The copy shares the key frame data but starts without a range, a target or bindings.
Timeline* Timeline::clone() const {
    Timeline* copy = create(m_data);
    copy->m_endCallbacks = m_endCallbacks;
    copy->m_lastFrameCallback = m_lastFrameCallback;
    return copy;
}

bool Timeline::hasAnimation(const std::string& animation) const {
    return std::any_of(m_data->animations.begin(), m_data->animations.end(),
                       [&](const TimelineData::Animation& a) { return a.name == animation; });
}

bool Timeline::play(const std::string& animation, bool loop) {
    // The first animation of that name wins. An unknown name leaves whatever is playing untouched.
    for (const TimelineData::Animation& a : m_data->animations) {
        if (a.name == animation) {
            m_animation = animation;
            begin(a.start, a.end, loop);
            return true;
        }
    }
    log("LAYOUT: animation not played (%s): no animation \"%s\"", m_data->file.c_str(), animation.c_str());
    return false;
}

void Timeline::playFrom(int frame, bool loop) {
    // With no name set, reachEnd() calls the last-frame callback alone.
    m_animation.clear();
    // A start past the last frame gives an empty range: frame 80 of a 60-frame timeline plays 80
    // to 80 and ends on the next step.
    begin(frame, std::max(frame, m_data->lastFrame), loop);
}

void Timeline::begin(int startFrame, int endFrame, bool loop) {
    m_start = startFrame;
    m_end = endFrame;
    m_loop = loop;
    m_frame = startFrame;
    m_playing = true;
    // With a target the first frame shows at once, without waiting for a step. Binding again picks
    // up nodes added or renamed since the last time.
    if (getTarget()) {
        bind();
        show(m_frame);
    }
}

void Timeline::setAnimationEndCallback(const std::string& animation, Callback callback) {
    m_endCallbacks[animation] = std::move(callback);
}

void Timeline::start(Node* target) {
    Action::start(target);
    bind();
    if (m_playing) {
        show(m_frame);
    }
}

void Timeline::stop() {
    // Drops the references that kept the bound nodes alive.
    m_bindings.clear();
    Action::stop();
}

void Timeline::bind() {
    m_bindings.clear();
    Node* target = getTarget();
    for (const TimelineData::Track& track : m_data->tracks) {
        Node* node = findNode(target, track.node);
        if (!node) {
            log("LAYOUT: key frames not played (%s): no node \"%s\" under \"%s\"", m_data->file.c_str(),
                track.node.c_str(), target->getName().c_str());
            continue;
        }
        // A null node stands for the target, which apply() looks up again. The new binding's
        // shownKey is -1, so its picture is applied afresh.
        m_bindings.push_back({&track, node == target ? nullptr : node});
    }
}

void Timeline::step(float dt) {
    if (!m_playing) {
        return;
    }
    m_frame += static_cast<double>(dt) * m_data->framesPerSecond;
    if (m_frame < m_end - FrameEpsilon) {
        show(m_frame);
        return;
    }
    const int length = m_end - m_start;
    if (m_loop && length > 0) {
        // The overshoot carries into the next pass: for a range of 10 to 40, frame 42.5 becomes 10
        // + 2.5 = 12.5. The max() covers a frame that counts as reached while still just below the
        // end, which would otherwise give a negative remainder.
        m_frame = m_start + std::fmod(std::max(0.0, m_frame - m_end), static_cast<double>(length));
    } else {
        m_frame = m_end;
        m_playing = false;
    }
    show(m_frame);
    reachEnd();
}

void Timeline::reachEnd() {
    // Copies: a callback may set new callbacks or play something else.
    Callback lastFrame = m_lastFrameCallback;
    // Taken before the first callback, which may start another animation; the end callback still
    // belongs to the one that finished.
    const std::string animation = m_animation;
    if (lastFrame) {
        lastFrame();
    }
    auto it = m_endCallbacks.find(animation);
    if (!animation.empty() && it != m_endCallbacks.end() && it->second) {
        Callback end = it->second;
        end();
    }
}

void Timeline::show(double frame) {
    for (Binding& binding : m_bindings) {
        apply(binding, frame);
    }
}

// Needs a track with at least one key. Before the first key that key's value holds, and after the
// last key the last one's does.
void Timeline::apply(Binding& binding, double frame) {
    Node& node = binding.node ? *binding.node : *getTarget();
    const TimelineData::Track& track = *binding.track;
    const std::vector<Key>& keys = track.keys;
    // Finds the first key later than the frame; the one before it is current. With keys at 0, 10
    // and 20, frame 9.9995 already selects the key at 10.
    auto after = std::upper_bound(keys.begin(), keys.end(), frame + FrameEpsilon,
                                  [](double f, const Key& key) { return f < key.frame; });
    const std::size_t index = after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin()) - 1;
    const Key& key = keys[index];
    float x = key.x;
    float y = key.y;
    const bool blends = track.property != Property::Visible && track.property != Property::Texture;
    if (blends && !key.stepped && after != keys.begin() && after != keys.end()) {
        // Between a key at 10 with x = 0 and one at 20 with x = 100, frame 15 gives t = 0.5 and x
        // = 50.
        const float t = static_cast<float>((frame - key.frame) / (after->frame - key.frame));
        x += (after->x - key.x) * t;
        y += (after->y - key.y) * t;
    }
    switch (track.property) {
    case Property::Position:
        node.setPosition(x, y);
        break;
    case Property::Scale:
        node.setScale(x, y);
        break;
    case Property::Rotation:
        node.setRotation(x);
        break;
    case Property::Opacity:
        // Clamped before the cast, since a value outside 0 to 255 does not fit the byte.
        node.setOpacity(static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 255.0f))));
        break;
    case Property::Visible:
        node.setVisible(x != 0.0f);
        break;
    case Property::Texture:
        if (binding.shownKey != static_cast<int>(index)) {
            binding.shownKey = static_cast<int>(index);
            showPicture(node, key);
        }
        break;
    }
}

} // namespace engine::ui
