#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Synth.h"
#include "game/services/SynthesizedSounds.h"

using engine::synth::Peak;
using engine::synth::Rms;

namespace {

// The size of each step from one sample to the next, sorted.
std::vector<float> SortedSteps(const std::vector<float>& s) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    return steps;
}

}  // namespace

TEST(SynthesizedSounds, TheTapIsShortLoudAtOnceDecaysFastAndEndsInSilence) {
    const auto tap = game::EquipmentTapClip();
    EXPECT_EQ(tap->name(), "EquipmentTap");
    EXPECT_GE(tap->length(), 0.06);
    EXPECT_LE(tap->length(), 0.12);
    const auto& s = tap->samples();
    const std::size_t ms = static_cast<std::size_t>(tap->frequency()) / 1000;

    // Its loudest moment lies in the first five milliseconds: a click, not a swell.
    const auto loudest = std::max_element(
        s.begin(), s.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    EXPECT_LT(static_cast<std::size_t>(loudest - s.begin()), 5 * ms);
    EXPECT_GT(Peak(s), 0.5f);
    EXPECT_LE(Peak(s), 1.0f);

    // Each ten milliseconds is quieter than the last, and by the end it has all but gone.
    const float first = Rms(s, 0, 10 * ms);
    float previous = first;
    for (std::size_t at = 10 * ms; at + 10 * ms <= s.size(); at += 10 * ms) {
        const float level = Rms(s, at, 10 * ms);
        EXPECT_LT(level, previous) << at / ms << " ms";
        previous = level;
    }
    EXPECT_LT(Rms(s, s.size() - 10 * ms, 10 * ms), first / 20);
    EXPECT_EQ(s.front(), 0.0f);  // no pop at either end
    EXPECT_EQ(s.back(), 0.0f);
}

TEST(SynthesizedSounds, TheAmbientLoopIsLongQuietAndMeetsItselfAtTheSeam) {
    const auto world = game::WorldSoundClip();
    EXPECT_EQ(world->name(), "WorldSound");
    EXPECT_GE(world->length(), 10.0);
    EXPECT_LE(world->length(), 30.0);
    const auto& s = world->samples();
    EXPECT_LT(Peak(s), Peak(game::EquipmentTapClip()->samples()) / 2);  // never over the taps
    EXPECT_GT(Rms(s, 0, s.size()), 0.02f);                              // but there

    // Played again and again, the step from the last sample to the first is one like any
    // other inside the clip: no larger than the 99th percentile of the clip's own steps.
    const std::vector<float> steps = SortedSteps(s);
    const float seam = std::fabs(s.front() - s.back());
    EXPECT_LE(seam, steps[steps.size() * 99 / 100]);

    // And the sound either side of the seam is as loud as the rest: no dip or swell.
    const std::size_t tenth = static_cast<std::size_t>(world->frequency()) / 10;
    const float overall = Rms(s, 0, s.size());
    const float before = Rms(s, s.size() - tenth, tenth);
    const float after = Rms(s, 0, tenth);
    EXPECT_GT(before, overall / 3);
    EXPECT_GT(after, overall / 3);
    EXPECT_LT(std::fabs(before - after), overall);
}

TEST(SynthesizedSounds, EachClipIsMadeOnceAndSharedAndEveryMakingGivesTheSameSamples) {
    EXPECT_EQ(game::EquipmentTapClip(), game::EquipmentTapClip());
    EXPECT_EQ(game::WorldSoundClip(), game::WorldSoundClip());
    EXPECT_EQ(game::MakeEquipmentTapClip()->samples(), game::EquipmentTapClip()->samples());
    EXPECT_EQ(game::MakeWorldSoundClip()->samples(), game::WorldSoundClip()->samples());
}

namespace {

// Crossings of zero per second over a stretch: twice the pitch of a clean tone.
double CrossingsPerSecond(const std::vector<float>& s, std::size_t from, std::size_t count,
                          int rate) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < from + count; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings * static_cast<double>(rate) / count;
}

}  // namespace

TEST(SynthesizedSounds, ThePurchaseChimeRisesAndTheRefusalThudIsLowAndSofter) {
    const auto chime = game::PurchaseClip();
    const auto thud = game::RefusalClip();
    EXPECT_EQ(chime->name(), "Purchase");
    EXPECT_EQ(thud->name(), "Refusal");
    const int rate = chime->frequency();
    const auto& c = chime->samples();
    const std::size_t ms = static_cast<std::size_t>(rate) / 1000;
    // The first note alone, then the second (well past where it enters, at 110 ms).
    const double low = CrossingsPerSecond(c, 10 * ms, 80 * ms, rate) / 2;
    const double high = CrossingsPerSecond(c, 150 * ms, 60 * ms, rate) / 2;
    EXPECT_NEAR(low, 1318.5, 150);
    EXPECT_GT(high, low * 1.3) << "the second note is higher";

    const auto& t = thud->samples();
    EXPECT_LT(CrossingsPerSecond(t, 0, t.size() / 2, thud->frequency()) / 2, 200);
    EXPECT_LT(Peak(t), Peak(c));
    for (const auto* s : {&c, &t}) {
        EXPECT_EQ(s->front(), 0.0f);
        EXPECT_EQ(s->back(), 0.0f);
    }
    EXPECT_EQ(game::MakePurchaseClip()->samples(), c);
}
