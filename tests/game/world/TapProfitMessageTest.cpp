/*
 * Checks the profit messages that fly up from a tap and fade out. They come from a fixed pool of
 * hidden copies of a template, made at creation and reused in turn through a cursor. The fixture
 * shows a message and records each frame's text, position and colour, and the tests work from
 * those records. Since position and transparency follow the same progress value, one frame is
 * enough to find where a message is heading.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/world/ProfitMessagesFixture.h"

using engine::Vector2;
using testing_support::MessageFrame;
using testing_support::ProfitMessagesFixture;

namespace {

// Where the flight of a slot drawn in `frame` is heading: position = start + (end - start) x
// lerp and alpha = 1 - lerp, so one mid-flight frame tells the end point.
Vector2 EndPoint(const MessageFrame& frame, Vector2 start) {
    // An alpha of 0.75 means a quarter of the way, so a message that has moved 48 pixels ends 192
    // from its start. The frame must come after the flight has begun: at alpha 1 this would divide
    // by zero.
    const float lerp = 1 - frame.color.a;
    return start + (frame.position - start) / lerp;
}

}  // namespace

TEST(TapProfitMessage, ThePoolIsMadeAtCreationFromHiddenCopiesOfTheTemplate) {
    ProfitMessagesFixture f({.poolSize = 3});
    const auto& pool = f.messages->profitTextMessagesPool;
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(f.messages->transform().children().size(), 3u);
    for (const auto& slot : pool) {
        ASSERT_TRUE(slot);
        // The template itself must stay out of the pool, or showing messages would write over the
        // source of the copies.
        EXPECT_NE(slot.get(), f.templateText);
        EXPECT_FALSE(slot->gameObject().activeSelf());
        EXPECT_EQ(slot->transform().parent(), &f.messages->transform());
        // A copy has to point at its own label and transform; still pointing at the template's,
        // all slots would move and write the same object.
        EXPECT_EQ(&slot->textLabel->gameObject(), &slot->gameObject()) << "its own label";
        EXPECT_EQ(&slot->textTransform->gameObject(), &slot->gameObject());
        EXPECT_TRUE(slot->textLabel->bold);
        // A message flying over the screen must not catch the taps meant for what lies under it.
        EXPECT_FALSE(slot->textLabel->raycastTarget);
    }
    EXPECT_EQ(f.messages->poolCursor, 0);
}

TEST(TapProfitMessage, APoolOfThreeRestartsItsFirstSlotForTheFourthMessage) {
    ProfitMessagesFixture f({.poolSize = 3, .speed = 2});
    f.Show("$ 1", {100, 500});
    f.Show("$ 2", {200, 500});
    f.Show("$ 3", {300, 500});
    // After three messages the cursor has passed the last slot and is back at 0, so the fourth
    // takes the slot with the oldest message.
    EXPECT_EQ(f.messages->poolCursor, 0);
    f.Show("$ 4", {400, 500});
    EXPECT_EQ(f.messages->poolCursor, 1);
    const auto& now = f.Last();
    EXPECT_EQ(now[0].text, "$ 4");
    EXPECT_EQ(now[0].position, (Vector2{400, 500}));
    // Full alpha shows that the reused slot starts its flight again and does not carry on from the
    // old message's progress.
    EXPECT_EQ(now[0].color.a, 1);
    EXPECT_EQ(now[1].text, "$ 2");
    EXPECT_EQ(now[2].text, "$ 3");
    EXPECT_TRUE(now[1].shown && now[2].shown) << "the other two keep flying";
    EXPECT_LT(now[1].color.a, now[2].color.a) << "the older one is further on";
}

TEST(TapProfitMessage, EndPointsLieBetweenTheCornersAsFractionsOfTheScreen) {
    struct Case {
        const char* what;
        bool authored;
        Vector2 one, two;
        // Fractions are of each screen side: -0.1 of 1080 is -108 pixels and 0.2 of 1920 is 384.
        Vector2 min, max;  // of the end offset in pixels, on a 1080 x 1920 screen
    };
    const Case cases[] = {
        {"straight up a tenth", true, {0, 0.1f}, {0, 0.1f}, {0, 192}, {0, 192}},
        {"a spread", true, {-0.1f, 0.1f}, {0.1f, 0.2f}, {-108, 192}, {108, 384}},
        {"corners given the other way round",
         true,
         {0.1f, 0.2f},
         {-0.1f, 0.1f},
         {-108, 192},
         {108, 384}},
        {"left at their construction values: a full screen up",
         false,
         {},
         {},
         {0, 1920},
         {0, 1920}},
    };
    for (const Case& c : cases) {
        ProfitMessagesFixture f({.poolSize = 40,
                                 .speed = 1,
                                 .cornerOne = c.one,
                                 .cornerTwo = c.two,
                                 .authorOffsets = c.authored});
        const Vector2 start{540, 600};
        // Forty messages fill forty slots exactly, so none is overwritten before it is measured.
        for (int i = 0; i < 40; ++i) f.Show("$ 5", start);
        // Moves the last message off its start too, as EndPoint cannot work with a flight of zero
        // length.
        f.Frame();
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const MessageFrame& m : f.Last()) {
            ASSERT_TRUE(m.shown) << c.what;
            const Vector2 offset = EndPoint(m, start) - start;
            // Half a pixel of slack covers the rounding error, which dividing by a small progress
            // value makes larger.
            EXPECT_GE(offset.x, c.min.x - 0.5f) << c.what;
            EXPECT_LE(offset.x, c.max.x + 0.5f) << c.what;
            EXPECT_GE(offset.y, c.min.y - 0.5f) << c.what;
            EXPECT_LE(offset.y, c.max.y + 0.5f) << c.what;
            lo = {std::min(lo.x, offset.x), std::min(lo.y, offset.y)};
            hi = {std::max(hi.x, offset.x), std::max(hi.y, offset.y)};
        }
        // Forty draws cover most of a range.
        EXPECT_GE(hi.x - lo.x, 0.7f * (c.max.x - c.min.x)) << c.what;
        // For the range from 192 to 384 the ends found must lie at least 134.4 apart. Where both
        // corners are equal the bound is 0, so the fixed cases pass as well.
        EXPECT_GE(hi.y - lo.y, 0.7f * (c.max.y - c.min.y)) << c.what;
    }
}

TEST(TapProfitMessage, ShowingMessagesCreatesAndDestroysNothing) {
    ProfitMessagesFixture f({.poolSize = 5, .speed = 3});
    const std::size_t objects = f.world->scene().objects().size();
    for (int i = 0; i < 50; ++i) {
        f.Show("$ " + std::to_string(i), {10.0f * i, 300});
        // Fifty messages go round the five slots ten times, and the count is checked after each,
        // so even a temporary object left for one message would show.
        EXPECT_EQ(f.world->scene().objects().size(), objects);
    }
}

TEST(TapProfitMessage, WithoutAPoolNothingIsShown) {
    {
        ProfitMessagesFixture f({.poolSize = 0});
        f.Show("$ 1", {100, 100});
        EXPECT_TRUE(f.messages->profitTextMessagesPool.empty());
        // With no slots the cursor must stay put, as there is no pool size to wrap it by.
        EXPECT_EQ(f.messages->poolCursor, 0);
        // A pool size of 0 is accepted in silence, unlike the missing template below, which leaves
        // a warning.
        EXPECT_TRUE(f.world->log().Lines().empty());
    }
    {
        ProfitMessagesFixture f({.poolSize = 3, .withTemplate = false});
        f.Show("$ 1", {100, 100});
        EXPECT_TRUE(f.messages->profitTextMessagesPool.empty());
        EXPECT_TRUE(f.world->log().Contains(engine::LogLevel::Warning, "no profitTextTemplate"));
    }
}
