/*
 * Checks how AudioClip cleans up the samples and the rate it is given.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"

using engine::AudioClip;

TEST(AudioClip, SamplesAreKeptInRangeAndNonNumbersBecomeSilence) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    AudioClip clip("Odd", 4, {0.25f, 1.5f, -3.0f, nan, inf, -1.0f});
    // Infinity becomes 0 rather than being clamped to 1. Six samples at 4 per second last 1.5 s.
    EXPECT_EQ(clip.samples(), (std::vector<float>{0.25f, 1.0f, -1.0f, 0.0f, 0.0f, -1.0f}));
    EXPECT_DOUBLE_EQ(clip.length(), 1.5);
    EXPECT_EQ(clip.name(), "Odd");
}

TEST(AudioClip, ARateOfZeroOrLessMakesAnEmptyClip) {
    for (int rate : {0, -44100}) {
        // The samples are dropped along with the rate, so count, length and frequency agree on
        // zero.
        AudioClip clip("Broken", rate, {0.1f, 0.2f});
        EXPECT_EQ(clip.samplesCount(), 0u) << rate;
        EXPECT_EQ(clip.length(), 0) << rate;
        EXPECT_EQ(clip.frequency(), 0) << rate;
    }
}
