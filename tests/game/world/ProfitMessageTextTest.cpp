/*
 * Checks the flight of a single profit message: its path, fade, duration, restart and label
 * layout. The fixture shows a message inside a frame and records how each pool slot was drawn, so
 * durations are counted in drawn frames of 1/64 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/world/ProfitMessagesFixture.h"

using engine::Color;
using engine::Vector2;
using testing_support::MessageFrame;
using testing_support::ProfitMessagesFixture;

namespace {

// The frames in which slot `slot` was drawn, from the first one on.
std::vector<MessageFrame> FramesShown(const ProfitMessagesFixture& f, std::size_t slot) {
    // Hidden frames are dropped without a mark, so an index equals flight progress only for one
    // unbroken flight.
    std::vector<MessageFrame> shown;
    for (const auto& frame : f.rendered)
        if (frame[slot].shown) shown.push_back(frame[slot]);
    return shown;
}

}  // namespace

TEST(ProfitMessageText, AFlightGoesStraightToItsEndAndFadesFromOpaqueWhateverItsColoursAlpha) {
    ProfitMessagesFixture f({.poolSize = 1, .speed = 2});
    f.Show("$ 7,500", {540, 800}, {1, 0, 0, 0.3f});
    f.Frames(40);
    const auto shown = FramesShown(f, 0);
    // 1 / speed = half a second: 32 frames of 1/64 s.
    ASSERT_EQ(shown.size(), 32u);
    // The offset is a share of the screen height: 0.1 × 1920 = 192, so the flight ends at y 992.
    // Both corners are equal, which leaves no spread.
    const Vector2 end{540, 800 + 0.1f * 1920};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Progress runs from 0 to 31/32, so the last drawn alpha is 1/32.
        const float lerp = i / 32.0f;
        EXPECT_EQ(shown[i].text, "$ 7,500");
        EXPECT_EQ(shown[i].color, (Color{1, 0, 0, 1 - lerp})) << "frame " << i;
        EXPECT_NEAR(shown[i].position.x, 540, 1e-3f);
        EXPECT_NEAR(shown[i].position.y, 800 + (end.y - 800) * lerp, 1e-2f) << "frame " << i;
    }
    EXPECT_EQ(shown.front().position, (Vector2{540, 800})) << "it starts at the finger";
    EXPECT_GT(shown.back().color.a, 0) << "the last frame shown is just visible";
    EXPECT_FALSE(f.Last()[0].shown);
}

TEST(ProfitMessageText, AFlightLastsOneOverSpeedSeconds) {
    for (const auto& [speed, frames] :
         {std::pair{1.0f, 64u}, {2.0f, 32u}, {4.0f, 16u}, {0.5f, 128u}}) {
        ProfitMessagesFixture f({.poolSize = 1, .speed = speed});
        f.Show("$ 1", {100, 100});
        // Longer than the slowest flight of 128 frames, so each one finishes.
        f.Frames(200);
        EXPECT_EQ(FramesShown(f, 0).size(), frames) << "speed " << speed;
    }
}

TEST(ProfitMessageText, RestartingASlotEndsItsOldFlightAndOnlyTheNewOneGoesOn) {
    ProfitMessagesFixture f({.poolSize = 1, .speed = 2});
    f.Show("$ 1", {100, 100});
    f.Frames(19);  // 0.3 s into a 0.5 s flight
    // Drops the first flight's frames, leaving only those from the restart on.
    f.rendered.clear();
    f.Show("$ 2", {900, 300});
    f.Frames(40);
    const auto shown = FramesShown(f, 0);
    // Had the old flight gone on, it would have hidden the slot 0.2 s in and pulled the text
    // back towards its own line in between.
    ASSERT_EQ(shown.size(), 32u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, "$ 2");
        EXPECT_NEAR(shown[i].position.x, 900, 1e-3f) << "frame " << i;
        EXPECT_NEAR(shown[i].color.a, 1 - i / 32.0f, 1e-6f) << "frame " << i;
    }
}

TEST(ProfitMessageText, ItsLabelIsLaidOutOncePerMessageNotOncePerFrameOfFlight) {
    ProfitMessagesFixture f({.poolSize = 2, .speed = 1});
    f.Show("$ 12,345", {300, 300});
    f.Frames(30);
    // The first message is still in flight after 31 of its 64 frames, so this one takes the other
    // slot and each label gets one text.
    f.Show("$ 67,890", {600, 300});
    f.Frames(30);
    for (const auto& slot : f.messages->profitTextMessagesPool)
        EXPECT_EQ(slot->textLabel->layoutBuilds(), 1u);
}
