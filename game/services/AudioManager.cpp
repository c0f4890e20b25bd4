/*
 * Plays named sounds through audio sources made once in Awake, one per entry of `sounds`. Play
 * looks an entry up by name and restarts its source, and SoundsSetActive moves the mixer between
 * snapshots. Problems are logged as warnings and never stop the game.
 */
#include "game/services/AudioManager.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

namespace game {

void AudioManager::Awake() {
    for (Sound& sound : sounds) {
        auto& source = gameObject().AddComponent<engine::AudioSource>();
        // Points into this object's components; Play tests it before use.
        sound.audioSource = &source;
        source.SetClip(sound.audioClip);
        source.SetVolume(sound.volume);
        source.SetPitch(sound.pith);
        source.SetLoop(sound.loop);
        source.playOnAwake = false;
        source.SetOutputAudioMixerGroup(audioMixer);
    }
}

void AudioManager::Start() {
    Play(kWorldSound);
}

void AudioManager::Play(const std::string& soundName) {
    for (Sound& sound : sounds) {
        if (sound.soundName != soundName) continue;
        if (engine::AudioSource* source = sound.audioSource.get()) {
            if (sound.pitchVariation > 0) {
                // The draw scales the base pitch, not the last one, so variations do not add up:
                // base 1 with variation 0.1 stays between 0.9 and 1.1.
                std::uniform_real_distribution<float> spread(-sound.pitchVariation,
                                                             sound.pitchVariation);
                source->SetPitch(sound.pith * (1 + spread(pitchDraws)));
            }
            source->Play();
        } else {
            application().log().Warning("Sound: '" + soundName +
                                        "' has lost its audio player; not played.");
        }
        // Only the first entry with this name counts, even if its source is gone.
        return;
    }
    application().log().Warning("Sound: '" + soundName + "' not founded.");
}

void AudioManager::SoundsSetActive(bool active) {
    const auto& snapshot = active ? soundsNormalSnapshot : soundsMuteSnapshot;
    if (!snapshot) {
        application().log().Warning(std::string("AudioManager: no ") +
                                    (active ? "normal" : "mute") + " snapshot; sound unchanged.");
        return;
    }
    snapshot->TransitionTo();
}

}  // namespace game
