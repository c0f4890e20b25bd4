#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace game {

// The game's clips, made in code so the game ships no sound files. The plain forms make
// theirs once per program, on first use, and share it (clips are immutable); the Make forms
// make a fresh one every call.

// "EquipmentTap": a short bright knock, a wooden block with a metallic ring (about 90 ms),
// loud at once and decaying fast, ending in silence.
std::shared_ptr<const engine::AudioClip> EquipmentTapClip();
std::shared_ptr<const engine::AudioClip> MakeEquipmentTapClip();

// "WorldSound": 16 seconds of wind in gusts over the hum of distant machinery, a seamless
// loop, quiet (well below the tap).
std::shared_ptr<const engine::AudioClip> WorldSoundClip();
std::shared_ptr<const engine::AudioClip> MakeWorldSoundClip();

// "Purchase": a rising two-note chime, bright and short (about 0.4 s).
std::shared_ptr<const engine::AudioClip> PurchaseClip();
std::shared_ptr<const engine::AudioClip> MakePurchaseClip();

// "Refusal": a soft low thud (0.2 s), quieter than the chime.
std::shared_ptr<const engine::AudioClip> RefusalClip();
std::shared_ptr<const engine::AudioClip> MakeRefusalClip();

// "ButtonTap": a soft click (40 ms), quieter than the tap's knock, for interface buttons.
std::shared_ptr<const engine::AudioClip> ButtonTapClip();
std::shared_ptr<const engine::AudioClip> MakeButtonTapClip();

}  // namespace game
