#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/PlaybackGraph.h"
#include "engine/anim/SequenceAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

// What a sequence player does past the end: stay on the last pose, or start over.
enum class SequenceWrapMode { Hold, Loop };
enum class PlayState { Stopped, Playing, Paused };

// Plays a sequence asset on objects bound to its tracks by name (a timeline player). Time
// runs on game time times the speed of the graph's first root node, so speed 0 holds every
// bound object still. Poses are applied only when the time moves, so a still sequence leaves
// its objects' change flags alone.
class SequencePlayer : public Component {
public:
    SequenceWrapMode extrapolationMode = SequenceWrapMode::Hold;
    // When set, no pose is applied while this object and everything under it went unseen in
    // the last drawn frame (engine/scene/Seen.h): the time runs on, and the pose catches up
    // in the first frame after it is seen again.
    Ref<GameObject> restWhileUnseen;

    const std::shared_ptr<const SequenceAsset>& playableAsset() const { return asset; }
    // Stops what plays; the new sequence waits for Play.
    void SetPlayableAsset(std::shared_ptr<const SequenceAsset> value);
    // Binds the track of this name; a track left unbound moves nothing.
    void SetBinding(const std::string& trackName, GameObject& object);

    double time() const { return timeValue; }
    // Seeks; the pose follows at once while playing or paused.
    void SetTime(double value);
    double duration() const { return asset ? asset->duration() : 0; }

    // Builds the graph (speed 1) and applies the pose at the current time; resumes when
    // paused. Without a sequence it does nothing.
    void Play();
    void Pause();
    // Takes the graph down and puts the time back to 0; objects keep their pose.
    void Stop();
    PlayState state() const { return playState; }
    PlaybackGraph& playableGraph() { return graph; }

protected:
    void Update() override;

private:
    void Evaluate();
    void Resolve();

    std::shared_ptr<const SequenceAsset> asset;
    std::vector<std::pair<std::string, Ref<GameObject>>> bindings;
    // One per track of the asset, from the bindings (made again when either changes).
    std::vector<Ref<GameObject>> resolved;
    PlaybackGraph graph;
    PlayState playState = PlayState::Stopped;
    double timeValue = 0;
    // The time moved on while resting: the pose shown is not the time's.
    bool poseBehind = false;
};

}  // namespace engine
