/*
 * Turns a JSON list into events sorted by time and hands them out as playback time advances.
 * load() reads the file and leaves the checking to parse(), which accepts the whole list or none
 * of it. takeDue() then walks the sorted list with a cursor, so an event is delivered once.
 */
#include "engine/platform/ReplayScript.h"

#include "engine/core/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// The match is exact and case-sensitive. On an unknown name, kind keeps its value and the caller
// rejects the event.
bool kindFromName(const char* name, ReplayScript::Kind& kind) {
    static const struct {
        const char* name;
        ReplayScript::Kind kind;
    } kinds[] = {{"down", ReplayScript::Kind::Down},
                 {"move", ReplayScript::Kind::Move},
                 {"up", ReplayScript::Kind::Up},
                 {"back", ReplayScript::Kind::Back},
                 {"background", ReplayScript::Kind::Background},
                 {"foreground", ReplayScript::Kind::Foreground},
                 {"host", ReplayScript::Kind::Host}};
    for (const auto& entry : kinds) {
        if (std::strcmp(entry.name, name) == 0) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

} // namespace

bool ReplayScript::load(const std::string& path, ReplayScript& script) {
    std::ifstream file(path);
    if (!file) {
        log("REPLAY: not found (%s)", path.c_str());
        return false;
    }
    std::stringstream text;
    // An empty file gives empty text, which parse() then reports as a JSON error.
    text << file.rdbuf();
    return parse(text.str(), path, script);
}

bool ReplayScript::parse(const std::string& text, const std::string& name, ReplayScript& script) {
    // Clears old events and the cursor first, so a failed parse leaves the script empty.
    script = ReplayScript();
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        log("REPLAY: not readable (%s): %s at offset %zu", name.c_str(),
            rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return false;
    }
    if (!document.IsArray()) {
        log("REPLAY: not readable (%s): the top level must be a list of events", name.c_str());
        return false;
    }
    // Collected apart from the script, so a malformed item late in the list does not leave the
    // earlier ones behind.
    std::vector<Event> events;
    for (rapidjson::SizeType i = 0; i < document.Size(); ++i) {
        const rapidjson::Value& item = document[i];
        Event event;
        // The order matters: RapidJSON's operator[] expects the member to exist, so each HasMember
        // test comes before the access. The last test also fills in event.kind.
        if (!item.IsObject() || !item.HasMember("t") || !item["t"].IsNumber() || !item.HasMember("type") ||
            !item["type"].IsString() || !kindFromName(item["type"].GetString(), event.kind)) {
            log("REPLAY: event %u malformed (%s): needs a number \"t\" and a \"type\" of down, move, up, back, "
                "background, foreground or host",
                i, name.c_str());
            return false;
        }
        event.time = item["t"].GetDouble();
        if (event.kind == Kind::Host) {
            if (!item.HasMember("call") || !item["call"].IsString()) {
                log("REPLAY: event %u malformed (%s): a host event needs a \"call\" naming the callback", i,
                    name.c_str());
                return false;
            }
            event.call = item["call"].GetString();
            // Optional: when it is absent or not an integer, such as 2.5, the amount stays 0.
            if (item.HasMember("amount") && item["amount"].IsInt()) {
                event.amount = item["amount"].GetInt();
            }
        } else if (event.kind == Kind::Down || event.kind == Kind::Move || event.kind == Kind::Up) {
            if (!item.HasMember("x") || !item["x"].IsNumber() || !item.HasMember("y") || !item["y"].IsNumber()) {
                log("REPLAY: event %u malformed (%s): a touch needs numbers \"x\" and \"y\"", i, name.c_str());
                return false;
            }
            event.location = Vec2(item["x"].GetFloat(), item["y"].GetFloat());
        }
        // Read for every kind, though only touches use it in playback; a missing or non-integer id
        // stays 0, the same id as the mouse.
        if (item.HasMember("id") && item["id"].IsInt()) {
            event.touchId = item["id"].GetInt();
        }
        events.push_back(event);
    }
    // File order breaks ties, so a down and an up at the same time arrive as written.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    // The cursor is already 0 from the reset above, and takeDue() relies on this sorted order.
    script.m_events = std::move(events);
    return true;
}

// Expects times that do not go backwards between calls. With events at 0.1, 0.2 and 0.2,
// takeDue(0.15) returns the first and takeDue(0.2) the other two. The loop stops at the first
// event not yet due, and the result is empty when nothing is.
std::vector<ReplayScript::Event> ReplayScript::takeDue(double time) {
    std::vector<Event> due;
    // A small tolerance keeps an event at t = k/60 on frame k despite float accumulation.
    while (m_next < m_events.size() && m_events[m_next].time <= time + 1e-6) {
        due.push_back(m_events[m_next++]);
    }
    return due;
}

} // namespace engine
