/*
 * Makes every sample finite and within range once, at construction; without a positive rate the
 * samples are dropped.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : clipName(std::move(name)), rate(frequency > 0 ? frequency : 0), data(std::move(samples)) {
    if (rate == 0) data.clear();
    for (float& s : data) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

}  // namespace engine
