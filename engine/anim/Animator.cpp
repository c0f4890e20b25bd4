/*
 * Turns a named trigger into a pose on the object's transform. SetTrigger only records an index;
 * Update consumes it, has Begin capture the rest pose and advances the clip's time, and Apply
 * writes the sampled tracks. The shared playing pointer marks whether the rest pose is valid, so
 * Apply may run only while it is set.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// CurrentClipName returns a reference, so the empty name must outlive the call.
const std::string kNone;
}

void Animator::AddTrigger(std::string name, std::shared_ptr<const AnimationClip> clip) {
    // Entries are only appended, so an index held in pending stays valid.
    triggers.push_back({std::move(name), std::move(clip)});
}

void Animator::SetTrigger(const std::string& name) {
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].name == name) {
            pending = static_cast<int>(i);
            return;
        }
    application().log().Warning("Animator on '" + gameObject().name() + "': no trigger '" + name +
                                "'");
}

void Animator::ResetTrigger(const std::string& name) {
    if (pending >= 0 && triggers[static_cast<std::size_t>(pending)].name == name) pending = -1;
}

const std::string& Animator::CurrentClipName() const {
    return playing ? playing->name : kNone;
}

void Animator::Begin(const std::shared_ptr<const AnimationClip>& clip) {
    // A clip that restarts another keeps the rest pose the first one found, or the object
    // would creep by whatever pose the cut left it in.
    if (!playing) {
        restPosition = transform().localPosition();
        restScale = transform().localScale();
    }
    playing = clip;
    clipTime = 0;
}

void Animator::Update() {
    if (pending >= 0) {
        const auto clip = triggers[static_cast<std::size_t>(pending)].clip;
        // Cleared before the null check, so a trigger without a clip is used up and the current
        // clip plays on.
        pending = -1;
        if (clip) {
            Begin(clip);
            Apply(0);
            return;
        }
    }
    if (!playing) return;
    clipTime += Time::deltaTime() * speed;
    const double length = playing->length();
    if (playing->loop && length > 0) {
        // With a length of 0.5, a clipTime of 1.2 samples at 0.2. A zero length would make fmod
        // return NaN, hence the check above.
        Apply(std::fmod(clipTime, length));
    } else if (clipTime >= length) {
        Apply(length);
        // Cleared after Apply, which dereferences it.
        playing = nullptr;
    } else {
        Apply(clipTime);
    }
}

void Animator::Apply(double time) {
    const AnimationClip& clip = *playing;
    Transform& t = transform();
    if (!clip.positionOffset.empty())
        t.SetLocalPosition(restPosition + clip.positionOffset.Evaluate(time));
    // Scaled from the rest value, not the current one, so frames don't compound: rest 2 with
    // factor 1.5 gives 3 each time.
    if (!clip.scaleFactor.empty())
        t.SetLocalScale(Vector3::Scale(restScale, clip.scaleFactor.Evaluate(time)));
    if (!clip.color.empty() && colorTarget) colorTarget(clip.color.Evaluate(time));
}

void Animator::OnDisable() {
    pending = -1;
    if (!playing) return;
    if (!playing->positionOffset.empty()) transform().SetLocalPosition(restPosition);
    if (!playing->scaleFactor.empty()) transform().SetLocalScale(restScale);
    playing = nullptr;
}

}  // namespace engine
