#pragma once

#include "engine/actions/Action.h"
#include "engine/ui/TimelineData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

// Plays a layout file's key frames on the node it runs on (node->runAction(timeline)). The nodes the key
// frames name are looked up by name in that node's subtree, the node itself included, whenever it starts
// running or starts playing, so one file's timeline (each run on its own Timeline: load it again or clone
// it) drives the nodes of every copy of the file's tree separately. A play asked for before the timeline
// runs waits for the node. It never finishes by itself: it stays on the node until the node's actions
// are stopped or the node is cleaned up. create() and clone() return autoreleased timelines.
class Timeline : public Action {
public:
    using Callback = std::function<void()>;

    [[nodiscard]] static Timeline* create(std::shared_ptr<const TimelineData> data);
    // A copy of the key frames and callbacks that plays nothing yet.
    [[nodiscard]] Timeline* clone() const override;

    // Plays the named animation from its first frame; false (logged) for a name the file does not have.
    bool play(const std::string& animation, bool loop);
    // Plays from `frame` to the timeline's last frame.
    void playFrom(int frame, bool loop);
    // Stops where it is; the nodes keep the pose.
    void stopPlaying() { m_playing = false; }
    [[nodiscard]] bool isPlaying() const { return m_playing; }
    [[nodiscard]] bool hasAnimation(const std::string& animation) const;
    // The frame shown now, fractional between frames.
    [[nodiscard]] float getCurrentFrame() const { return static_cast<float>(m_frame); }
    [[nodiscard]] const TimelineData& getData() const { return *m_data; }

    // Called each time playing reaches its last frame, once per pass when looping, after that frame shows.
    void setLastFrameCallback(Callback callback) { m_lastFrameCallback = std::move(callback); }
    // Called each time the named animation reaches its end frame, after the last-frame callback.
    void setAnimationEndCallback(const std::string& animation, Callback callback);

    void start(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }

protected:
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
    explicit Timeline(std::shared_ptr<const TimelineData> data);

private:
    struct Binding {
        const TimelineData::Track* track;
        // Retained unless it is the target itself, which the timeline must not keep alive.
        RefPtr<Node> node;
        int shownKey = -1; // the picture key last applied, so a picture is loaded once per key
    };

    void begin(int startFrame, int endFrame, bool loop);
    void bind();
    void show(double frame);
    void apply(Binding& binding, double frame);
    void reachEnd();

    std::shared_ptr<const TimelineData> m_data;
    std::vector<Binding> m_bindings;
    std::map<std::string, Callback> m_endCallbacks;
    Callback m_lastFrameCallback;
    std::string m_animation; // the animation playing; empty when playing from a frame
    int m_start = 0;
    int m_end = 0;
    double m_frame = 0.0;
    bool m_loop = false;
    bool m_playing = false;
};

} // namespace engine::ui
