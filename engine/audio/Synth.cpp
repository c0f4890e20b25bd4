/*
 * Generates noise, filters it sample by sample, and shapes finished sample buffers. The filters
 * carry state between calls, so samples must be fed in order, with a coefficient derived from a
 * frequency and the sample rate. The buffer functions keep no state; NormalizePeak takes its scale
 * from Peak.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

float Noise::Next() {
    // Xorshift turns a nonzero state into another nonzero one; zero would stay zero forever, hence
    // the constructor's substitute seed.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits, mapped onto -1..1.
    return static_cast<float>(state >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

float LowPass::Coefficient(float cutoffHz, float sampleRate) {
    if (cutoffHz <= 0 || sampleRate <= 0) return 0;
    return static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoffHz / sampleRate));
}

float BandPass::Coefficient(float centreHz, float sampleRate) {
    if (centreHz <= 0 || sampleRate <= 0) return 0;
    // The cap limits the sine to sin(pi/6), so the coefficient never exceeds 1: at 48000 Hz,
    // centres from 8000 Hz up all give 1.
    return static_cast<float>(2.0 *
                              std::sin(kPi * std::min(centreHz, sampleRate / 6) / sampleRate));
}

float BandPass::Process(float input, float f, float resonance) {
    const float damping = 2.0f * (1.0f - std::clamp(resonance, 0.0f, 0.98f));
    // The order matters: low takes the previous band, high the new low, and band the new high.
    low += f * band;
    const float high = input - low - damping * band;
    band += f * high;
    return band;
}

void NormalizePeak(std::vector<float>& samples, float peak) {
    const float loudest = Peak(samples);
    if (loudest == 0) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

void FadeOut(std::vector<float>& samples, std::size_t count) {
    count = std::min(count, samples.size());
    if (count == 0) return;
    const std::size_t start = samples.size() - count;
    for (std::size_t i = 0; i < count; ++i) {
        // 1 at the first faded sample, exactly 0 at the last.
        const double x = count == 1 ? 1.0 : static_cast<double>(i) / (count - 1);
        samples[start + i] *= static_cast<float>(std::cos(x * kPi / 2));
    }
    // In floating point cos(pi/2) is not quite 0, so the end is set outright.
    samples.back() = 0;
}

float Peak(const std::vector<float>& samples) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    return loudest;
}

float Rms(const std::vector<float>& samples, std::size_t first, std::size_t count) {
    // This also keeps the unsigned subtraction below from wrapping.
    if (first >= samples.size()) return 0;
    count = std::min(count, samples.size() - first);
    if (count == 0) return 0;
    double sum = 0;
    for (std::size_t i = first; i < first + count; ++i) sum += double(samples[i]) * samples[i];
    return static_cast<float>(std::sqrt(sum / count));
}

std::vector<float> FoldIntoLoop(const std::vector<float>& run, std::size_t loopLength) {
    loopLength = std::min(loopLength, run.size());
    std::vector<float> loop(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(loopLength));
    // For a run of 10 and a loop of 8, fade is 2: loop[0] becomes run[8], loop[1] mixes run[9] and
    // run[1] at about 0.707 each, and the rest stay as copied.
    const std::size_t fade = std::min(run.size() - loopLength, loopLength);
    for (std::size_t i = 0; i < fade; ++i) {
        // At i = 0 the tail is whole: the sample after the loop's last is the run's next one.
        const double x = static_cast<double>(i) / fade * kPi / 2;
        loop[i] = static_cast<float>(run[loopLength + i] * std::cos(x) + run[i] * std::sin(x));
    }
    return loop;
}

}  // namespace engine::synth
