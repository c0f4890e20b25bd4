#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound as mono PCM: samples from -1 to 1 at a sample rate. Immutable once made and shared
// (std::shared_ptr<const AudioClip>) by every source that plays it; our clips are made in
// code, so mono is all the game needs.
class AudioClip {
public:
    // Samples outside -1..1 are clamped and non-numbers become silence, so a backend can
    // convert them without checking. A rate of zero or less makes an empty clip.
    AudioClip(std::string name, int frequency, std::vector<float> samples);

    static std::shared_ptr<const AudioClip> Create(std::string name, int frequency,
                                                   std::vector<float> samples) {
        return std::make_shared<const AudioClip>(std::move(name), frequency, std::move(samples));
    }

    const std::string& name() const { return clipName; }
    // Samples per second.
    int frequency() const { return rate; }
    const std::vector<float>& samples() const { return data; }
    std::size_t samplesCount() const { return data.size(); }
    // Seconds.
    double length() const { return rate > 0 ? static_cast<double>(data.size()) / rate : 0; }

private:
    std::string clipName;
    int rate;
    std::vector<float> data;
};

}  // namespace engine
