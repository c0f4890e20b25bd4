#include "game/services/IosHaptic.h"

namespace game {

// Empty on purpose outside iOS: see the header.
void IosHaptic::HapticLightCall() {}
void IosHaptic::HapticMediumCall() {}
void IosHaptic::HapticHeavyCall() {}

}  // namespace game
