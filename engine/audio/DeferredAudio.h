#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A sound device that arrives late: a page may open its audio only at the player's first
// gesture, while the game's sources start with the scene. Until Attach the voices keep their
// settings and play unheard; Attach makes each live voice on the device with its clip, gain,
// pitch and looping, and starts the looping ones that were playing (from their start: a one-shot
// that played before is over by then). From then on every call goes through to the device.
class DeferredAudio final : public AudioBackend {
public:
    // Once; a null device, or a second one, is ignored.
    void Attach(std::shared_ptr<AudioBackend> device);
    bool attached() const { return device != nullptr; }

    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void SetClip(Voice voice, const std::shared_ptr<const AudioClip>& clip) override;
    void SetGain(Voice voice, float gain) override;
    void SetPitch(Voice voice, float pitch) override;
    void SetLooping(Voice voice, bool loop) override;
    void Play(Voice voice) override;
    void Stop(Voice voice) override;
    // Before Attach: a looping voice that was started plays; a one-shot has ended.
    bool IsPlaying(Voice voice) override;

private:
    struct Held {
        std::shared_ptr<const AudioClip> clip;
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        bool playing = false;
        Voice onDevice = 0;  // after Attach
    };
    Held* Find(Voice voice);

    std::shared_ptr<AudioBackend> device;
    std::map<Voice, Held> voices;
    Voice next = 1;
};

}  // namespace engine
