#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// The sound device behind AudioSource, provided to the application like the other device
// services (Application::Provide<AudioBackend>); without one the game is silent. A backend
// plays voices, each one clip at a gain and a pitch. Calls never throw: a voice the device
// could not make is 0, and every call on voice 0 does nothing.
class AudioBackend {
public:
    using Voice = std::uint32_t;

    virtual ~AudioBackend() = default;

    virtual Voice CreateVoice() = 0;
    virtual void DestroyVoice(Voice voice) = 0;
    // Stops the voice; a null clip leaves it with nothing to play.
    virtual void SetClip(Voice voice, const std::shared_ptr<const AudioClip>& clip) = 0;
    // 0..1: the source's volume times its mixer group's.
    virtual void SetGain(Voice voice, float gain) = 0;
    // Playback rate: 1 is as recorded, 2 an octave up and twice as fast.
    virtual void SetPitch(Voice voice, float pitch) = 0;
    virtual void SetLooping(Voice voice, bool loop) = 0;
    // From the beginning of the clip, also when the voice is already playing.
    virtual void Play(Voice voice) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) = 0;
};

}  // namespace engine
