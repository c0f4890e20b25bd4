/*
 * Reads the clock at the moment of each call, so the stamps show the spacing between vibrations;
 * Lengths builds a separate list that later calls and Clear leave as it was.
 */
#include "engine/testing/RecordingVibrator.h"

#include <stdexcept>

namespace engine {

void RecordingVibrator::Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) {
    if (failCalls) throw std::runtime_error("vibrator: not ready");
    vibrations.push_back({milliseconds, amplitude, cancel, clock ? clock->NowTicks() : 0});
}

std::vector<std::int64_t> RecordingVibrator::Lengths() const {
    std::vector<std::int64_t> lengths;
    lengths.reserve(vibrations.size());
    for (const Vibration& v : vibrations) lengths.push_back(v.milliseconds);
    return lengths;
}

}  // namespace engine
