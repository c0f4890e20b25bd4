#pragma once

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

// The tip's fade, shared by both tip components: after `showTime` seconds of game time the
// opacity falls by `dissolveSpeed` a second, applied through `apply` each frame, and once it
// is at or below 0 the owner's scene object is destroyed 0.1 s later. `alpha` is the
// routine's state, readable by the owner.
engine::Routine Dissolve(engine::Component& owner, float showTime, float dissolveSpeed,
                         float& alpha, std::function<void(float)> apply);

inline constexpr double kDestroyAfterFadeSeconds = 0.1;

}  // namespace game
