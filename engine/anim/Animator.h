#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays short clips on its own object when named triggers are set: a purchase pops, a camp
// bobs. A trigger set during a frame starts its clip from the beginning at the animator's
// next update (the same frame when that has not run yet), replacing the clip playing; with
// several set before then, the last one wins. Clips run on game time, and when a clip ends
// the object keeps its last pose.
class Animator : public Component {
public:
    // Receives the colour track (a material's or a graphic's colour); without it colour keys
    // are ignored.
    std::function<void(Color)> colorTarget;
    // Playback rate: 1 as authored, 0 holds the pose.
    float speed = 1;

    void AddTrigger(std::string name, std::shared_ptr<const AnimationClip> clip);
    // An unknown name logs a warning and changes nothing.
    void SetTrigger(const std::string& name);
    // Takes back a trigger not yet acted on.
    void ResetTrigger(const std::string& name);
    bool IsPlaying() const { return playing != nullptr; }
    // The clip playing, or "" when none.
    const std::string& CurrentClipName() const;

protected:
    void Update() override;
    // Puts the object back where it rested, so a pop cut short by deactivation does not
    // leave it swollen.
    void OnDisable() override;

private:
    struct Trigger {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };

    void Begin(const std::shared_ptr<const AnimationClip>& clip);
    void Apply(double time);

    std::vector<Trigger> triggers;
    int pending = -1;
    std::shared_ptr<const AnimationClip> playing;
    double clipTime = 0;
    Vector3 restPosition;
    Vector3 restScale = Vector3::One();
};

}  // namespace engine
