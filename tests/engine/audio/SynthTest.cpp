/*
 * Feeds the synthesis helpers signals whose right output can be worked out by hand, such as ramps,
 * constants and pure sines, and compares samples, peaks or loudness. The buffer helpers are
 * checked sample by sample, including runs shorter than asked for. The filters keep state between
 * calls, so they are fed one sample at a time and judged on the second half of their output, once
 * the start has died away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Synth.h"

namespace synth = engine::synth;

TEST(Synth, NoiseIsRepeatableForASeedAndStaysWithinRange) {
    synth::Noise a(42), b(42), c(43);
    bool differs = false;
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float x = a.Next();
        EXPECT_EQ(x, b.Next());
        // The |= does not short-circuit, so c advances on each turn and stays in step with a and
        // b.
        differs |= x != c.Next();
        ASSERT_GE(x, -1.0f);
        ASSERT_LE(x, 1.0f);
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_LT(std::fabs(sum / 10000), 0.05);  // no offset worth hearing
    synth::Noise zero(0);
    EXPECT_NE(zero.Next(), zero.Next());  // seed 0 does not stick at 0
}

TEST(Synth, FoldingARunIntoALoopContinuesItsMotionAcrossTheSeam) {
    // A ramp shows every sample's origin: after the loop's last comes the run's next one.
    std::vector<float> run(120);
    for (std::size_t i = 0; i < run.size(); ++i) run[i] = static_cast<float>(i);
    // The 20 samples past 100 are blended into the loop's first 20: at index 10 the angle is half
    // of a right angle, so 110 and 10 are both weighed by about 0.707, giving 84.85.
    const std::vector<float> loop = synth::FoldIntoLoop(run, 100);
    ASSERT_EQ(loop.size(), 100u);
    EXPECT_FLOAT_EQ(loop.back(), 99);
    EXPECT_FLOAT_EQ(loop.front(), 100);  // the tail, whole at the seam
    EXPECT_FLOAT_EQ(loop[50], 50);       // past the fade, the run as it was
    // Within the fade both parts are weighed by cos and sin of one angle.
    EXPECT_NEAR(loop[10], 110 * std::cos(0.5 * M_PI / 2) + 10 * std::sin(0.5 * M_PI / 2), 1e-3);
}

TEST(Synth, FoldingWithNothingPastTheLoopCutsTheRunAsItIs) {
    const std::vector<float> run{1, 2, 3};
    EXPECT_EQ(synth::FoldIntoLoop(run, 3), run);
    // A loop longer than the run is not padded: three samples come back.
    EXPECT_EQ(synth::FoldIntoLoop(run, 10), run);
}

TEST(Synth, AFadeOutEndsAtExactlyZeroAndLeavesWhatComesBefore) {
    std::vector<float> samples(100, 0.5f);
    synth::FadeOut(samples, 20);
    EXPECT_EQ(samples[79], 0.5f);
    EXPECT_EQ(samples[80], 0.5f);  // the fade starts at full
    EXPECT_EQ(samples.back(), 0.0f);
    for (std::size_t i = 81; i < 100; ++i) EXPECT_LT(samples[i], samples[i - 1]) << i;
    std::vector<float> tiny{0.3f};
    // With the fade longer than the buffer, the zero at the end wins over the full level at the
    // start.
    synth::FadeOut(tiny, 5);
    EXPECT_EQ(tiny[0], 0.0f);
}

TEST(Synth, NormalizingReachesThePeakAndLeavesSilenceAlone) {
    std::vector<float> samples{0.1f, -0.4f, 0.2f};
    // The peak is a magnitude, 0.4 from the negative sample, so the gain is 0.8 / 0.4 = 2.
    synth::NormalizePeak(samples, 0.8f);
    EXPECT_FLOAT_EQ(synth::Peak(samples), 0.8f);
    EXPECT_FLOAT_EQ(samples[0], 0.2f);
    std::vector<float> silence(10, 0.0f);
    synth::NormalizePeak(silence, 1);
    EXPECT_EQ(synth::Peak(silence), 0);
}

TEST(Synth, TheLowPassKeepsLowNotesAndTheHighPassHighOnes) {
    const float rate = 8000;
    const float coefficient = synth::LowPass::Coefficient(200, rate);
    const auto throughFilters = [&](float frequency, float& low, float& high) {
        synth::LowPass lowPass;
        synth::HighPass highPass;
        std::vector<float> lows, highs;
        for (int i = 0; i < 8000; ++i) {
            const float x = std::sin(2 * static_cast<float>(M_PI) * frequency * i / rate);
            lows.push_back(lowPass.Process(x, coefficient));
            highs.push_back(highPass.Process(x, coefficient));
        }
        // A full-scale sine has an RMS of about 0.707, which is what the passing side is held
        // near.
        low = synth::Rms(lows, 4000, 4000);
        high = synth::Rms(highs, 4000, 4000);
    };
    float low, high;
    throughFilters(20, low, high);
    EXPECT_GT(low, 0.65f);
    EXPECT_LT(high, 0.15f);
    throughFilters(2000, low, high);
    EXPECT_LT(low, 0.1f);
    EXPECT_GT(high, 0.6f);
}

TEST(Synth, TheBandPassRingsAtItsCentreAndNotFarFromIt) {
    const float rate = 22050;
    const auto level = [&](float frequency) {
        synth::BandPass filter;
        const float coefficient = synth::BandPass::Coefficient(600, rate);
        std::vector<float> out;
        for (int i = 0; i < 22050; ++i)
            out.push_back(filter.Process(
                std::sin(2 * static_cast<float>(M_PI) * frequency * i / rate), coefficient, 0.9f));
        return synth::Rms(out, 11025, 11025);
    };
    // Comparing levels as a ratio keeps the test independent of the filter's overall gain.
    EXPECT_GT(level(600), 5 * level(150));
    EXPECT_GT(level(600), 5 * level(4000));
}
