/*
 * Feeds polled mouse state, a button level and two flags, to WindowPointerEvents and checks the
 * events it makes. The flags do not tell which change came first, so the order has to follow from
 * the button's state at the previous poll and now.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/backends/WindowPointerEvents.h"

using engine::PointerEvent;
using Kind = engine::PointerEvent::Kind;

namespace {

std::vector<Kind> Transitions(const std::vector<PointerEvent>& events) {
    std::vector<Kind> kinds;
    for (const PointerEvent& e : events)
        if (e.kind != Kind::Move) kinds.push_back(e.kind);
    return kinds;
}

}  // namespace

TEST(WindowPointerEvents, EachPollOfTheWindowBecomesEventsInTheOrderTheyHappened) {
    // leftDown is the state at the moment of the poll; the other two say what happened since the
    // last one.
    struct Poll {
        bool leftDown, pressed, released;
        std::vector<Kind> expected;
    };
    struct Case {
        const char* what;
        std::vector<Poll> polls;
    };
    // Both flags set can mean three things. Up before and up now is Press, Release. Down before
    // and down now is Release, Press. Down before and up now needs a third event: Release, Press,
    // Release.
    const Case cases[] = {
        {"press, hold, release",
         {{true, true, false, {Kind::Press}},
          {true, false, false, {}},
          {false, false, true, {Kind::Release}}}},
        {"a click shorter than a frame", {{false, true, true, {Kind::Press, Kind::Release}}}},
        {"released and pressed again within a frame",
         {{true, true, false, {Kind::Press}}, {true, true, true, {Kind::Release, Kind::Press}}}},
        {"released, then a click, within a frame",
         {{true, true, false, {Kind::Press}},
          {false, true, true, {Kind::Release, Kind::Press, Kind::Release}}}},
        {"a release the window missed",
         {{true, true, false, {Kind::Press}}, {false, false, false, {Kind::Release}}}},
        {"a press the window missed", {{true, false, false, {Kind::Press}}}},
    };
    for (const Case& c : cases) {
        engine::PointerSource window;
        // One source serves the whole case, because it must remember the button between polls.
        engine::WindowPointerEvents source(window);
        int poll = 0;
        for (const Poll& p : c.polls) {
            window.leftDown = p.leftDown;
            window.pressedThisFrame = p.pressed;
            window.releasedThisFrame = p.released;
            window.position = {10.0f * poll, 20};
            std::vector<PointerEvent> events;
            source.TakeEvents(0, events);
            EXPECT_EQ(Transitions(events), p.expected) << c.what << ", poll " << poll;
            // Even a poll without a change of button yields an event, and the last event carries
            // the window's current position.
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events.back().position, window.position) << c.what;
            ++poll;
        }
    }
}
