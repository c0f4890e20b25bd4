#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Building blocks for sounds made in code: noise, simple filters, envelopes and loops. Each
// is deterministic (a seeded noise gives the same clip on every run and every platform).
namespace engine::synth {

// White noise from -1 to 1 (xorshift32). A seed of 0 is taken as 1.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : state(seed ? seed : 1) {}
    float Next();

private:
    std::uint32_t state;
};

// One-pole low-pass; its cutoff may move every sample.
class LowPass {
public:
    // The smoothing factor for a cutoff in Hz at a sample rate, 0..1.
    static float Coefficient(float cutoffHz, float sampleRate);
    float Process(float input, float coefficient) { return value += coefficient * (input - value); }

private:
    float value = 0;
};

// Removes what a LowPass with the same coefficient keeps.
class HighPass {
public:
    float Process(float input, float coefficient) {
        return input - low.Process(input, coefficient);
    }

private:
    LowPass low;
};

// A resonant band-pass (Chamberlin state-variable filter); centres are capped at a sixth of
// the sample rate, where it stays stable. `resonance` from 0 (wide) towards 1 (a whistle).
class BandPass {
public:
    static float Coefficient(float centreHz, float sampleRate);
    float Process(float input, float coefficient, float resonance);

private:
    float low = 0, band = 0;
};

// Scales the samples so the loudest one reaches `peak`; silence stays silence.
void NormalizePeak(std::vector<float>& samples, float peak);
// A quarter-cosine fade to exactly 0 over the last `count` samples.
void FadeOut(std::vector<float>& samples, std::size_t count);
// The largest absolute sample.
float Peak(const std::vector<float>& samples);
// Root mean square of samples [first, first + count) (clipped to the size).
float Rms(const std::vector<float>& samples, std::size_t first, std::size_t count);

// Makes a seamless loop of `loopLength` samples from a longer run: what lies past the loop's
// end is cross-faded into its start (equal power, for uncorrelated sound like noise), so
// playing the result again and again continues the run's own motion at the seam: the last
// sample is followed by the one that followed it in the run. Needs at least one sample past
// the loop; with fewer, the run is cut to the loop as it is.
std::vector<float> FoldIntoLoop(const std::vector<float>& run, std::size_t loopLength);

}  // namespace engine::synth
