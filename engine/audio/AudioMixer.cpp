/*
 * Keeps group volumes in snapshots and passes them on to the sources routed into each group.
 * TransitionTo makes its snapshot current and gives every group its volume, and a group whose gain
 * changed has its sources apply it. SetVolume only stores a number: even on the current snapshot
 * it is heard after the next TransitionTo.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace engine {

namespace {
float ClampVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

void AudioMixerGroup::ApplyVolume(float value) {
    if (gain == value) return;
    gain = value;
    // Routing must not change during this loop, since that would invalidate its iterators.
    for (AudioSource* source : routed) source->ApplyGain();
}

void AudioMixerGroup::Route(AudioSource& source) {
    routed.push_back(&source);
}

void AudioMixerGroup::Unroute(AudioSource& source) {
    // Removes every entry for the source; one that was never routed changes nothing.
    routed.erase(std::remove(routed.begin(), routed.end(), &source), routed.end());
}

void AudioMixerSnapshot::SetVolume(const AudioMixerGroup& group, float volume) {
    if (&group.audioMixer() != &mixer) return;
    volume = ClampVolume(volume);
    for (auto& [g, v] : volumes)
        if (g == &group) {
            v = volume;
            return;
        }
    volumes.emplace_back(&group, volume);
}

float AudioMixerSnapshot::GetVolume(const AudioMixerGroup& group) const {
    for (const auto& [g, v] : volumes)
        if (g == &group) return v;
    return 1;
}

void AudioMixerSnapshot::TransitionTo() {
    mixer.current = this;
    for (const auto& group : mixer.groups) group->ApplyVolume(GetVolume(*group));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::make_shared<AudioMixer>(Key{}, std::move(name));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name) {
    groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name))));
    // The pointer shares ownership of the mixer but points at the group. Groups are held by
    // unique_ptr, so their addresses survive the vector's growth.
    return {shared_from_this(), groups.back().get()};
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string name) {
    snapshots.push_back(
        std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot(*this, std::move(name))));
    return {shared_from_this(), snapshots.back().get()};
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) {
    for (const auto& group : groups)
        if (group->name() == name) return {shared_from_this(), group.get()};
    return nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& name) {
    for (const auto& snapshot : snapshots)
        if (snapshot->name() == name) return {shared_from_this(), snapshot.get()};
    return nullptr;
}

}  // namespace engine
