/*
 * Moves bound objects along the tracks of an asset. Resolve turns the name bindings into a list
 * parallel to the tracks, so a frame compares no strings; it has to run again whenever the asset
 * or a binding changes. Update advances the time and marks the pose as behind, and Evaluate writes
 * the pose and clears the mark; Play and SetTime reach Evaluate without waiting for a frame.
 */
#include "engine/anim/SequencePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Seen.h"

namespace engine {

void SequencePlayer::SetPlayableAsset(std::shared_ptr<const SequenceAsset> value) {
    Stop();
    asset = std::move(value);
    Resolve();
}

void SequencePlayer::SetBinding(const std::string& trackName, GameObject& object) {
    for (auto& [name, bound] : bindings)
        if (name == trackName) {
            bound = &object;
            Resolve();
            return;
        }
    bindings.emplace_back(trackName, &object);
    Resolve();
}

void SequencePlayer::Resolve() {
    resolved.clear();
    if (!asset) return;
    for (const SequenceTrack& track : asset->tracks) {
        Ref<GameObject> object;
        for (const auto& [name, bound] : bindings)
            if (name == track.name) object = bound;
        // An unbound track still adds an empty entry, because Evaluate pairs tracks and objects by
        // index.
        resolved.push_back(object);
    }
}

void SequencePlayer::SetTime(double value) {
    timeValue = std::isfinite(value) ? value : 0;
    if (playState != PlayState::Stopped) Evaluate();
}

void SequencePlayer::Play() {
    if (!asset) return;
    // Pause leaves the graph built, so a speed set on its root survives a resume.
    if (!graph.IsValid()) graph.Build(1);
    playState = PlayState::Playing;
    Evaluate();
}

void SequencePlayer::Pause() {
    if (playState == PlayState::Playing) playState = PlayState::Paused;
}

void SequencePlayer::Stop() {
    graph.Destroy();
    playState = PlayState::Stopped;
    timeValue = 0;
}

void SequencePlayer::Update() {
    if (playState == PlayState::Stopped) return;
    const PlaybackNode* root = graph.GetRootNode(0);
    const double step =
        playState == PlayState::Playing ? Time::deltaTime() * (root ? root->speed() : 1.0) : 0.0;
    if (step != 0) {
        const double length = duration();
        double next = timeValue + step;
        if (extrapolationMode == SequenceWrapMode::Loop && length > 0) {
            // fmod keeps the sign of its dividend, so running backwards needs the length added:
            // with length 4, 9 becomes 1 and -0.5 becomes 3.5.
            next = std::fmod(next, length);
            if (next < 0) next += length;
        } else {
            next = std::clamp(next, 0.0, length);
        }
        // At a held end the clamp gives the same time again, so no pose is written though the
        // state stays Playing.
        if (next != timeValue) poseBehind = true;
        timeValue = next;
    }
    // Held still, nothing moves and nothing is marked changed.
    if (!poseBehind) return;
    // Returning here keeps poseBehind set, so a later update catches up even if paused by then.
    if (const GameObject* watched = restWhileUnseen.get(); watched && !WasSeen(*watched)) return;
    Evaluate();
}

void SequencePlayer::Evaluate() {
    poseBehind = false;
    if (!asset) return;
    for (std::size_t i = 0; i < asset->tracks.size() && i < resolved.size(); ++i) {
        GameObject* object = resolved[i].get();
        if (!object) continue;
        const SequenceTrack& track = asset->tracks[i];
        Transform& t = object->transform();
        if (!track.localPosition.empty())
            t.SetLocalPosition(track.localPosition.Evaluate(timeValue));
        if (!track.localEulerAngles.empty())
            t.SetLocalEulerAngles(track.localEulerAngles.Evaluate(timeValue));
        if (!track.localScale.empty()) t.SetLocalScale(track.localScale.Evaluate(timeValue));
    }
}

}  // namespace engine
