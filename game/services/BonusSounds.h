#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace game {

// The random bonus's sounds, made in code like the rest. The plain forms make theirs once per
// program and share it; the Make forms make a fresh one every call.

inline constexpr const char* kBonusSound = "Bonus";
inline constexpr const char* kBonusCaughtSound = "BonusCaught";

// "Bonus": a bonus is on its way: three quick rising bell notes (about 0.5 s), a sparkle.
std::shared_ptr<const engine::AudioClip> BonusClip();
std::shared_ptr<const engine::AudioClip> MakeBonusClip();

// "BonusCaught": coins landing: two bright pings a little apart over a short shimmer
// (about 0.35 s).
std::shared_ptr<const engine::AudioClip> BonusCaughtClip();
std::shared_ptr<const engine::AudioClip> MakeBonusCaughtClip();

}  // namespace game
