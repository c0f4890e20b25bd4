#include "game/services/SynthesizedSounds.h"

#include <cmath>
#include <vector>

#include "engine/audio/Synth.h"

namespace game {

namespace {
constexpr double kTwoPi = 6.28318530717958647692;
}  // namespace

std::shared_ptr<const engine::AudioClip> MakeEquipmentTapClip() {
    constexpr int rate = 44100;
    constexpr double length = 0.09;
    const auto count = static_cast<std::size_t>(length * rate);
    std::vector<float> samples(count);

    // A struck block: a few inharmonic modes, the higher ones dying first, the first one
    // starting a little sharp and settling (the "knock"). The top mode is the metal in it.
    struct Mode {
        double frequency, amplitude, decaySeconds;
    };
    const Mode modes[] = {
        {1180, 1.00, 0.020}, {2740, 0.45, 0.012}, {4010, 0.30, 0.010}, {5960, 0.12, 0.006}};
    double phases[std::size(modes)] = {};

    engine::synth::Noise noise(0x7a11u);
    engine::synth::HighPass click;
    const float clickCoefficient = engine::synth::LowPass::Coefficient(2500, rate);
    const std::size_t attack = rate / 2000;  // half a millisecond up, so the start does not pop

    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double value = 0;
        for (std::size_t m = 0; m < std::size(modes); ++m) {
            const double glide = m == 0 ? 1.0 + 0.06 * std::exp(-t / 0.004) : 1.0;
            phases[m] += kTwoPi * modes[m].frequency * glide / rate;
            value +=
                modes[m].amplitude * std::exp(-t / modes[m].decaySeconds) * std::sin(phases[m]);
        }
        // The contact itself: a burst of bright noise under a millisecond long.
        value += 0.8 * std::exp(-t / 0.0008) * click.Process(noise.Next(), clickCoefficient);
        if (i < attack) value *= static_cast<double>(i) / attack;
        samples[i] = static_cast<float>(value);
    }
    engine::synth::NormalizePeak(samples, 0.9f);
    engine::synth::FadeOut(samples, rate / 100);
    return engine::AudioClip::Create("EquipmentTap", rate, std::move(samples));
}

std::shared_ptr<const engine::AudioClip> MakeWorldSoundClip() {
    constexpr int rate = 22050;
    constexpr int seconds = 16;
    constexpr std::size_t loop = static_cast<std::size_t>(rate) * seconds;
    constexpr std::size_t tail = rate;  // one second of wind past the loop, folded into its start
    // Slow changes (gusts, filter settings) are worked out once per block and held.
    constexpr std::size_t block = 32;

    // Everything that repeats does so a whole number of times in the loop, so only the
    // wind's noise needs the fold.
    const auto cycles = [](double perLoop, double t) { return kTwoPi * perLoop * t / seconds; };

    std::vector<float> wind(loop + tail);
    engine::synth::Noise noise(0x51d5u);
    engine::synth::LowPass low1, low2;
    engine::synth::BandPass whistle;
    for (std::size_t first = 0; first < wind.size(); first += block) {
        const double t = static_cast<double>(first) / rate;
        // Gusts: two slow swells that rarely line up, 0 to 1.
        const double gust = 0.5 + 0.3 * std::sin(cycles(3, t) + 0.4) + 0.2 * std::sin(cycles(7, t));
        const float lowCoefficient =
            engine::synth::LowPass::Coefficient(static_cast<float>(180 + 520 * gust), rate);
        const float whistleCoefficient =
            engine::synth::BandPass::Coefficient(static_cast<float>(520 + 260 * gust), rate);
        const float loudness = static_cast<float>((0.9 + 0.8 * gust) * 2.2);
        const float whistleLoudness = static_cast<float>(0.05 * gust * gust);
        for (std::size_t i = first; i < std::min(first + block, wind.size()); ++i) {
            const float white = noise.Next();
            const float rumble = low2.Process(low1.Process(white, lowCoefficient), lowCoefficient);
            wind[i] = loudness * rumble +
                      whistleLoudness * whistle.Process(white, whistleCoefficient, 0.9f);
        }
    }
    std::vector<float> samples = engine::synth::FoldIntoLoop(wind, loop);

    // A diesel far off under it: 45 Hz and its first harmonics (one period is exactly 490
    // samples), chugging 2.5 times a second.
    constexpr std::size_t period = rate / 45;
    float note[period];
    for (std::size_t i = 0; i < period; ++i) {
        const double phase = kTwoPi * static_cast<double>(i) / period;
        note[i] =
            static_cast<float>(std::sin(phase) + 0.5 * std::sin(2 * phase + 0.3) +
                               0.25 * std::sin(3 * phase + 1.1) + 0.1 * std::sin(4 * phase + 2.0));
    }
    for (std::size_t first = 0; first < loop; first += block) {
        const double chug = 0.75 + 0.25 * std::sin(cycles(40, static_cast<double>(first) / rate));
        const float level = static_cast<float>(0.18 * chug);
        for (std::size_t i = first; i < std::min(first + block, loop); ++i)
            samples[i] = 0.65f * samples[i] + level * note[i % period];
    }
    engine::synth::NormalizePeak(samples, 0.3f);
    return engine::AudioClip::Create("WorldSound", rate, std::move(samples));
}

std::shared_ptr<const engine::AudioClip> MakePurchaseClip() {
    constexpr int rate = 44100;
    constexpr double noteSeconds = 0.11;
    constexpr double length = 0.42;
    const auto count = static_cast<std::size_t>(length * rate);
    std::vector<float> samples(count);
    // Two bell-like notes a fifth apart (E6 then B6), the second entering as the first rings.
    const double notes[] = {1318.5, 1975.5};
    for (std::size_t n = 0; n < std::size(notes); ++n) {
        const auto start = static_cast<std::size_t>(n * noteSeconds * rate);
        const std::size_t attack = rate / 400;
        for (std::size_t i = start; i < count; ++i) {
            const double t = static_cast<double>(i - start) / rate;
            const double f = notes[n];
            double value = std::sin(kTwoPi * f * t) + 0.35 * std::sin(kTwoPi * 2 * f * t) +
                           0.12 * std::sin(kTwoPi * 3.01 * f * t);
            value *= std::exp(-t / 0.12);
            if (i - start < attack) value *= static_cast<double>(i - start) / attack;
            samples[i] += static_cast<float>(value);
        }
    }
    engine::synth::NormalizePeak(samples, 0.7f);
    engine::synth::FadeOut(samples, rate / 50);
    return engine::AudioClip::Create("Purchase", rate, std::move(samples));
}

std::shared_ptr<const engine::AudioClip> MakeRefusalClip() {
    constexpr int rate = 44100;
    constexpr double length = 0.2;
    const auto count = static_cast<std::size_t>(length * rate);
    std::vector<float> samples(count);
    // A soft low thud: a sine falling from 150 to 90 Hz, with a dull knock of filtered noise.
    engine::synth::Noise noise(0x51deu);
    engine::synth::LowPass dull;
    const float dullCoefficient = engine::synth::LowPass::Coefficient(600, rate);
    double phase = 0;
    const std::size_t attack = rate / 500;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        phase += kTwoPi * (90 + 60 * std::exp(-t / 0.03)) / rate;
        double value = std::sin(phase) * std::exp(-t / 0.06);
        value += 0.5 * std::exp(-t / 0.01) * dull.Process(noise.Next(), dullCoefficient);
        if (i < attack) value *= static_cast<double>(i) / attack;
        samples[i] = static_cast<float>(value);
    }
    engine::synth::NormalizePeak(samples, 0.6f);
    engine::synth::FadeOut(samples, rate / 50);
    return engine::AudioClip::Create("Refusal", rate, std::move(samples));
}

std::shared_ptr<const engine::AudioClip> MakeButtonTapClip() {
    constexpr int rate = 44100;
    constexpr double length = 0.04;
    const auto count = static_cast<std::size_t>(length * rate);
    std::vector<float> samples(count);
    // A soft click: a short 1.4 kHz tick rounded by filtered noise, gone in about 15 ms, so a
    // button answers without competing with the knock of a machine.
    engine::synth::Noise noise(0xc11cu);
    engine::synth::LowPass soft;
    const float softCoefficient = engine::synth::LowPass::Coefficient(3000, rate);
    double phase = 0;
    const std::size_t attack = rate / 2000;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        phase += kTwoPi * 1400 / rate;
        double value = std::sin(phase) * std::exp(-t / 0.005);
        value += 0.4 * std::exp(-t / 0.003) * soft.Process(noise.Next(), softCoefficient);
        if (i < attack) value *= static_cast<double>(i) / attack;
        samples[i] = static_cast<float>(value);
    }
    engine::synth::NormalizePeak(samples, 0.35f);
    engine::synth::FadeOut(samples, rate / 200);
    return engine::AudioClip::Create("ButtonTap", rate, std::move(samples));
}

std::shared_ptr<const engine::AudioClip> ButtonTapClip() {
    static const std::shared_ptr<const engine::AudioClip> clip = MakeButtonTapClip();
    return clip;
}

std::shared_ptr<const engine::AudioClip> PurchaseClip() {
    static const std::shared_ptr<const engine::AudioClip> clip = MakePurchaseClip();
    return clip;
}

std::shared_ptr<const engine::AudioClip> RefusalClip() {
    static const std::shared_ptr<const engine::AudioClip> clip = MakeRefusalClip();
    return clip;
}

std::shared_ptr<const engine::AudioClip> EquipmentTapClip() {
    static const std::shared_ptr<const engine::AudioClip> clip = MakeEquipmentTapClip();
    return clip;
}

std::shared_ptr<const engine::AudioClip> WorldSoundClip() {
    static const std::shared_ptr<const engine::AudioClip> clip = MakeWorldSoundClip();
    return clip;
}

}  // namespace game
