#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

// A player of one clip on a scene object, with its own volume, pitch and looping, routed
// into a mixer group. It takes a voice from the application's AudioBackend at creation and
// gives it back when destroyed; without a backend it keeps its settings and stays silent.
// Settings may be made before or after creation: they reach the device at once.
class AudioSource : public Component {
public:
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 3.0f;

    ~AudioSource() override;

    // Starts playing whenever the source is enabled, its creation included. Off unless asked
    // for, so that nothing sounds before it is played.
    bool playOnAwake = false;

    const std::shared_ptr<const AudioClip>& clip() const { return clipAsset; }
    // Stops what is playing.
    void SetClip(std::shared_ptr<const AudioClip> value);
    float volume() const { return volumeValue; }
    // Clamped to 0..1.
    void SetVolume(float value);
    float pitch() const { return pitchValue; }
    // Clamped to kMinPitch..kMaxPitch: we never play backwards or stand still.
    void SetPitch(float value);
    bool loop() const { return loopValue; }
    void SetLoop(bool value);
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group; }
    // Null plays straight to the device at the source's own volume.
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> value);
    // The gain the device gets: the volume times the group's.
    float EffectiveVolume() const;

    // From the beginning of the clip, also when already playing. A disabled or inactive
    // source logs a warning and stays silent; one without a clip is silent.
    void Play();
    void Stop();
    bool isPlaying() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioMixerGroup;

    void ApplyGain();
    void ReleaseVoice();

    std::shared_ptr<const AudioClip> clipAsset;
    std::shared_ptr<AudioMixerGroup> group;
    float volumeValue = 1;
    float pitchValue = 1;
    bool loopValue = false;
    // Owned by the application, which outlives its components.
    AudioBackend* backend = nullptr;
    AudioBackend::Voice voice = 0;
};

}  // namespace engine
