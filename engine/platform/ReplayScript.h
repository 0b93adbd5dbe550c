#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

namespace engine {

// A scripted play session for the headless runner: a JSON list of timed events in design points,
//   [{"t": 1.5, "type": "down", "x": 320, "y": 480}, {"t": 1.6, "type": "up", "x": 320, "y": 480},
//    {"t": 3.0, "type": "back"}]
// "type" is down, move, up, back, background, foreground or host; touches need "x" and "y", "id" (the finger,
// default 0) is optional; a host event names the native callback in "call" (and "amount" for those that take
// one). "t" is seconds from the first frame. Events are delivered on the first frame whose time has reached
// theirs, in file order. docs/replay-format.md describes it for the people who write them.
class ReplayScript {
public:
    enum class Kind { Down, Move, Up, Back, Background, Foreground, Host };
    struct Event {
        double time = 0.0;
        Kind kind = Kind::Down;
        int touchId = 0;
        Vec2 location;
        std::string call; // Host: the callback's name
        int amount = 0;   // Host: its argument, when it takes one
    };

    // Empty with a log line naming the file and the problem when it cannot be read.
    [[nodiscard]] static bool load(const std::string& path, ReplayScript& script);
    [[nodiscard]] static bool parse(const std::string& text, const std::string& name, ReplayScript& script);

    [[nodiscard]] const std::vector<Event>& getEvents() const { return m_events; }
    // The events whose time is at most `time` that were not taken yet.
    [[nodiscard]] std::vector<Event> takeDue(double time);
    [[nodiscard]] bool isFinished() const { return m_next >= m_events.size(); }

private:
    std::vector<Event> m_events;
    std::size_t m_next = 0;
};

} // namespace engine
