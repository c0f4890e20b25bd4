/*
 * Synthesises the two bonus sounds as sample buffers. Bells mixes decaying notes into a buffer;
 * each Make function then sets the peak level, fades the end and wraps the samples in a clip, the
 * caught sound adding filtered noise before that. The plain getters keep one clip each.
 */
#include "game/services/BonusSounds.h"

#include <cmath>
#include <vector>

#include "engine/audio/Synth.h"

namespace game {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr int kRate = 44100;

struct Note {
    double start, frequency, decaySeconds, loudness;
};

// Bell-like notes (a fundamental, a soft octave and a slightly sharp twelfth) mixed into one
// clip of `seconds`.
std::vector<float> Bells(const std::vector<Note>& notes, double seconds) {
    // Starts as silence, so overlapping notes simply add up; 0.5 s gives 22050 samples.
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    // 88 samples, about 2 ms: each note ramps up from zero over these, which avoids a click at its
    // start.
    const std::size_t attack = kRate / 500;
    for (const Note& n : notes) {
        // A start of 0.08 s is sample 3528; a note starting past the end adds nothing.
        const auto first = static_cast<std::size_t>(n.start * kRate);
        for (std::size_t i = first; i < samples.size(); ++i) {
            const double t = static_cast<double>(i - first) / kRate;
            const double f = n.frequency;
            double value = std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * 2 * f * t) +
                           0.1 * std::sin(kTwoPi * 3.02 * f * t);
            // The level falls to about 37% after each decaySeconds.
            value *= n.loudness * std::exp(-t / n.decaySeconds);
            if (i - first < attack) value *= static_cast<double>(i - first) / attack;
            samples[i] += static_cast<float>(value);
        }
    }
    return samples;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> MakeBonusClip() {
    // G6, C7, E7: a major arpeggio going up, each note ringing under the next.
    std::vector<float> samples = Bells(
        {{0.00, 1568.0, 0.10, 0.8}, {0.08, 2093.0, 0.10, 0.8}, {0.16, 2637.0, 0.16, 1.0}}, 0.5);
    // Summed notes can go beyond full scale, so the peak is set only after mixing.
    engine::synth::NormalizePeak(samples, 0.6f);
    // The last 882 samples (20 ms). The third note still has about 12% of its level at 0.5 s, and
    // a hard cut there would click.
    engine::synth::FadeOut(samples, kRate / 50);
    return engine::AudioClip::Create(kBonusSound, kRate, std::move(samples));
}

std::shared_ptr<const engine::AudioClip> MakeBonusCaughtClip() {
    std::vector<float> samples =
        Bells({{0.00, 2349.0, 0.06, 1.0}, {0.07, 3136.0, 0.09, 0.9}}, 0.35);
    // The shimmer: bright noise fading under the pings.
    engine::synth::Noise noise(0xb0a5u);
    engine::synth::HighPass bright;
    const float coefficient = engine::synth::LowPass::Coefficient(6000, kRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The noise starts at 0.12 and is down to about 1% of that by the clip's end.
        const double t = static_cast<double>(i) / kRate;
        samples[i] += static_cast<float>(0.12 * std::exp(-t / 0.08)) *
                      bright.Process(noise.Next(), coefficient);
    }
    engine::synth::NormalizePeak(samples, 0.7f);
    engine::synth::FadeOut(samples, kRate / 50);
    return engine::AudioClip::Create(kBonusCaughtSound, kRate, std::move(samples));
}

// The static is built on the first call, and later calls return the same clip.
std::shared_ptr<const engine::AudioClip> BonusClip() {
    static const std::shared_ptr<const engine::AudioClip> clip = MakeBonusClip();
    return clip;
}

std::shared_ptr<const engine::AudioClip> BonusCaughtClip() {
    static const std::shared_ptr<const engine::AudioClip> clip = MakeBonusCaughtClip();
    return clip;
}

}  // namespace game
