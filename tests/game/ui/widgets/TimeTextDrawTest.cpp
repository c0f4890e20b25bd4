/*
 * Checks how a count of seconds becomes "MM:SS" on a label. The first test builds a label and its
 * drawer in one object, then sends each table row through the instance method, which writes to the
 * label, and through the static formatter, which only returns the text, so the two must agree. The
 * second test takes the label away before the write.
 */
#include "game/ui/widgets/TimeTextDraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

using game::TimeTextDraw;
using testing_support::TestWorld;

TEST(TimeTextDraw, WritesMinutesAndSecondsTwoDigitsEachLeavingOutHoursAndDays) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Minutes wrap at 60 because hours are dropped, not folded in: 3725 s is 1 h 2 min 5 s and
    // reads "02:05", and 3600 s reads "00:00" again. The two int64 limits guard against narrowing
    // and against negating the minimum.
    const Case cases[] = {
        {0, "00:00"},
        {9, "00:09"},
        {59, "00:59"},
        {60, "01:00"},
        {61, "01:01"},
        {3599, "59:59"},
        {3600, "00:00"},
        {3725, "02:05"},
        {86399, "59:59"},
        {90061, "01:01"},  // a day, an hour, a minute and a second
        {std::numeric_limits<std::int64_t>::max(), "30:07"},
        // A timer that ran past its end shows an empty clock, not "00:-05".
        {-5, "00:00"},
        {std::numeric_limits<std::int64_t>::min(), "00:00"},
    };
    engine::Text* label = nullptr;
    TimeTextDraw* draw = nullptr;
    TestWorld world([&](engine::Scene& s) {
        auto& object = s.CreateGameObject("EventTimer");
        object.AddComponent<engine::RectTransform>();
        label = &object.AddComponent<engine::Text>();
        label->SetText("--:--");
        draw = &object.AddComponent<TimeTextDraw>();
        draw->timeText = label;
    });
    for (const Case& c : cases) {
        draw->SetMinutesAndSecondsTime(c.seconds);
        EXPECT_EQ(label->text(), c.text) << c.seconds << " s";
        EXPECT_EQ(TimeTextDraw::MinutesAndSeconds(c.seconds), c.text);
    }
}

TEST(TimeTextDraw, ADrawWhoseLabelWasDestroyedWritesNothingQuietly) {
    TimeTextDraw* draw = nullptr;
    engine::GameObject* labelObject = nullptr;
    TestWorld world([&](engine::Scene& s) {
        labelObject = &s.CreateGameObject("Label");
        labelObject->AddComponent<engine::RectTransform>();
        auto& label = labelObject->AddComponent<engine::Text>();
        draw = &s.CreateGameObject("Timer").AddComponent<TimeTextDraw>();
        draw->timeText = &label;
    });
    world.app().Destroy(*labelObject);
    world.Frame();
    // With a live label this would write "01:15".
    draw->SetMinutesAndSecondsTime(75);
    EXPECT_TRUE(world.log().Lines().empty());
}
