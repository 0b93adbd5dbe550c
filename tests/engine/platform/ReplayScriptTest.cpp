/*
 * Feeds small inline JSON scripts to the parser and checks three things: the event list it builds,
 * how events are handed out as time advances, and what happens to malformed text. A script starts
 * empty, is filled by a successful parse, and is then consumed by takeDue until it reports itself
 * finished. The rejection test swaps the global log sink for one of its own, so it must put an
 * empty one back before its local state goes away.
 */
#include "engine/platform/ReplayScript.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::ReplayScript;

// The "back" event is written first but is due last, so it must move to the end. The down and up
// share t = 1.0, and only a sort that keeps ties in place leaves the touch before its release.
TEST(ReplayScript, ParsesEventsInTimeOrderKeepingFileOrderForTies) {
    ReplayScript script;
    ASSERT_TRUE(ReplayScript::parse(R"([
        {"t": 2.0, "type": "back"},
        {"t": 1.0, "type": "down", "x": 10, "y": 20, "id": 3},
        {"t": 1.0, "type": "up", "x": 11, "y": 21, "id": 3}
    ])",
                                    "inline", script));
    const auto& events = script.getEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, ReplayScript::Kind::Down);
    EXPECT_EQ(events[0].touchId, 3);
    EXPECT_EQ(events[0].location, engine::Vec2(10, 20));
    EXPECT_EQ(events[1].kind, ReplayScript::Kind::Up);
    EXPECT_EQ(events[2].kind, ReplayScript::Kind::Back);
}

TEST(ReplayScript, ParsesTheAppsLifeAndHostCallbacks) {
    ReplayScript script;
    ASSERT_TRUE(ReplayScript::parse(R"([{"t": 1, "type": "background"}, {"t": 2, "type": "foreground"},
                                       {"t": 3, "type": "host", "call": "finishgift", "amount": 40},
                                       {"t": 4, "type": "host", "call": "rateReward"}])",
                                    "inline", script));
    const auto& events = script.getEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, ReplayScript::Kind::Background);
    EXPECT_EQ(events[1].kind, ReplayScript::Kind::Foreground);
    EXPECT_EQ(events[2].kind, ReplayScript::Kind::Host);
    EXPECT_EQ(events[2].call, "finishgift");
    EXPECT_EQ(events[2].amount, 40);
    EXPECT_EQ(events[3].call, "rateReward");
    // The second host call gives no amount, which reads as 0 rather than failing the parse.
    EXPECT_EQ(events[3].amount, 0);
}

TEST(ReplayScript, TakesEachEventOnceWhenItsTimeIsReached) {
    ReplayScript script;
    ASSERT_TRUE(ReplayScript::parse(R"([{"t": 0.5, "type": "down", "x": 1, "y": 1},
                                       {"t": 1.0, "type": "up", "x": 1, "y": 1}])",
                                    "inline", script));
    EXPECT_TRUE(script.takeDue(0.49).empty());
    // 30 steps of 1/60 s add up to a hair below 0.5 in floating point; the event still arrives.
    double time = 0.0;
    for (int i = 0; i < 30; ++i) {
        time += 1.0f / 60.0f;
    }
    EXPECT_EQ(script.takeDue(time).size(), 1u);
    // Asking again at the same time returns nothing, because the first call consumed the event.
    // The up at 1.0 is still waiting, so the script is not finished yet.
    EXPECT_TRUE(script.takeDue(time).empty());
    EXPECT_FALSE(script.isFinished());
    // A jump far past the due time still delivers the event; late ones are not dropped.
    EXPECT_EQ(script.takeDue(5.0).size(), 1u);
    EXPECT_TRUE(script.isFinished());
}

TEST(ReplayScript, RejectsMalformedScriptsWithALogLine) {
    // In order: no text, an object instead of an array, no time, an unknown type, a down without
    // y, a time that is a string, a host event without a call, a call that is a number, and
    // entries that are not objects.
    const char* broken[] = {
        "",
        "{\"t\": 1}",
        "[{\"type\": \"down\", \"x\": 1, \"y\": 1}]",
        "[{\"t\": 1, \"type\": \"jump\", \"x\": 1, \"y\": 1}]",
        "[{\"t\": 1, \"type\": \"down\", \"x\": 1}]",
        "[{\"t\": \"soon\", \"type\": \"back\"}]",
        "[{\"t\": 1, \"type\": \"host\"}]",
        "[{\"t\": 1, \"type\": \"host\", \"call\": 7}]",
        "[1, 2, 3]",
    };
    for (const char* text : broken) {
        std::vector<std::string> lines;
        engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
        ReplayScript script;
        EXPECT_FALSE(ReplayScript::parse(text, "broken.json", script)) << text;
        // The sink holds a reference to this iteration's lines, so it is replaced before the
        // ASSERT below, which can leave the function early.
        engine::setLogSink({});
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find("REPLAY:"), std::string::npos);
        EXPECT_NE(lines[0].find("broken.json"), std::string::npos);
        EXPECT_TRUE(script.getEvents().empty());
    }
}
