/*
 * Keeps one source's clip, volume, pitch and looping, and forwards them to a backend voice while
 * it has one. Awake obtains the voice and pushes whatever was set earlier; after that a setter
 * stores its value first and then passes the result on. Voice 0 means there is none, and a nonzero
 * voice implies a backend, so testing the voice is enough before a call.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

namespace engine {

AudioSource::~AudioSource() {
    // The group is shared and can outlive this source, so the source withdraws here.
    if (group) group->Unroute(*this);
}

void AudioSource::Awake() {
    backend = application().Service<AudioBackend>();
    if (!backend) return;
    voice = backend->CreateVoice();
    if (!voice) return;
    backend->SetClip(voice, clipAsset);
    backend->SetGain(voice, EffectiveVolume());
    backend->SetPitch(voice, pitchValue);
    backend->SetLooping(voice, loopValue);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
}

void AudioSource::ReleaseVoice() {
    if (backend && voice) backend->DestroyVoice(voice);
    // Clearing both keeps a later Stop or second release from reaching the destroyed voice.
    voice = 0;
    backend = nullptr;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    clipAsset = std::move(value);
    if (voice) backend->SetClip(voice, clipAsset);
}

void AudioSource::SetVolume(float value) {
    // NaN and infinities become 0, since clamp alone would let NaN through; 1.7 becomes 1.
    volumeValue = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    ApplyGain();
}

void AudioSource::SetPitch(float value) {
    pitchValue = std::isfinite(value) ? std::clamp(value, kMinPitch, kMaxPitch) : 1.0f;
    if (voice) backend->SetPitch(voice, pitchValue);
}

void AudioSource::SetLoop(bool value) {
    loopValue = value;
    if (voice) backend->SetLooping(voice, loopValue);
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> value) {
    if (value == group) return;
    // The old group must be told before the assignment drops this source's reference to it.
    if (group) group->Unroute(*this);
    group = std::move(value);
    if (group) group->Route(*this);
    ApplyGain();
}

float AudioSource::EffectiveVolume() const {
    return volumeValue * (group ? group->volume() : 1.0f);
}

void AudioSource::ApplyGain() {
    if (voice) backend->SetGain(voice, EffectiveVolume());
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        application().log().Warning("AudioSource on '" + gameObject().name() +
                                    "': cannot play a disabled audio source");
        return;
    }
    if (!clipAsset || !voice) return;
    backend->Play(voice);
}

void AudioSource::Stop() {
    if (voice) backend->Stop(voice);
}

bool AudioSource::isPlaying() const {
    return voice && backend->IsPlaying(voice);
}

}  // namespace engine
