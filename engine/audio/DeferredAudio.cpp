/*
 * Keeps its own table of voices, keyed by numbers it hands out itself, and translates each to a
 * device voice. Setters write the table first and then pass the value on if a device is there.
 * Attach replays the table onto the arriving device, so numbers given out earlier stay valid
 * across the change.
 */
#include "engine/audio/DeferredAudio.h"

#include <utility>

namespace engine {

DeferredAudio::Held* DeferredAudio::Find(Voice voice) {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

// An ignored device is simply released. The device is stored before the loop, and voices keep
// their own numbers while onDevice is filled in.
void DeferredAudio::Attach(std::shared_ptr<AudioBackend> arrived) {
    if (!arrived || device) return;
    device = std::move(arrived);
    for (auto& [voice, held] : voices) {
        held.onDevice = device->CreateVoice();
        // The voice stays in the table with device number 0, on which backend calls do nothing, so
        // it remains silent but usable.
        if (!held.onDevice) continue;
        if (held.clip) device->SetClip(held.onDevice, held.clip);
        device->SetGain(held.onDevice, held.gain);
        device->SetPitch(held.onDevice, held.pitch);
        device->SetLooping(held.onDevice, held.loop);
        if (held.playing && held.loop) device->Play(held.onDevice);
    }
}

AudioBackend::Voice DeferredAudio::CreateVoice() {
    Held held;
    if (device) {
        held.onDevice = device->CreateVoice();
        // The device's own limit: voice 0, as it would have said.
        if (!held.onDevice) return 0;
    }
    // Counted separately from the device's numbers, so voice 3 here may be voice 1 there.
    const Voice voice = next++;
    voices.emplace(voice, std::move(held));
    return voice;
}

void DeferredAudio::DestroyVoice(Voice voice) {
    Held* held = Find(voice);
    if (!held) return;
    if (device && held->onDevice) device->DestroyVoice(held->onDevice);
    voices.erase(voice);
}

void DeferredAudio::SetClip(Voice voice, const std::shared_ptr<const AudioClip>& clip) {
    Held* held = Find(voice);
    if (!held) return;
    held->clip = clip;
    // The new clip waits for its own Play, even on a looping voice.
    held->playing = false;
    if (device) device->SetClip(held->onDevice, clip);
}

void DeferredAudio::SetGain(Voice voice, float gain) {
    Held* held = Find(voice);
    if (!held) return;
    held->gain = gain;
    if (device) device->SetGain(held->onDevice, gain);
}

void DeferredAudio::SetPitch(Voice voice, float pitch) {
    Held* held = Find(voice);
    if (!held) return;
    held->pitch = pitch;
    if (device) device->SetPitch(held->onDevice, pitch);
}

void DeferredAudio::SetLooping(Voice voice, bool loop) {
    Held* held = Find(voice);
    if (!held) return;
    held->loop = loop;
    if (device) device->SetLooping(held->onDevice, loop);
}

void DeferredAudio::Play(Voice voice) {
    Held* held = Find(voice);
    if (!held) return;
    // Without a clip nothing counts as started, so Attach will not start the voice either.
    held->playing = held->clip != nullptr;
    if (device) device->Play(held->onDevice);
}

void DeferredAudio::Stop(Voice voice) {
    Held* held = Find(voice);
    if (!held) return;
    held->playing = false;
    if (device) device->Stop(held->onDevice);
}

bool DeferredAudio::IsPlaying(Voice voice) {
    Held* held = Find(voice);
    if (!held) return false;
    if (device) return device->IsPlaying(held->onDevice);
    return held->playing && held->loop;
}

}  // namespace engine
