#pragma once

namespace game {

// The light, medium and heavy impact calls of iOS. We build no iOS program: on every
// platform we ship (desktop, browser, Android) they do nothing, as in the Android build,
// and the game's taps go to the device vibrator through Haptic instead. Nothing in the game
// calls them; they are kept so an iOS build has the calls to fill.
class IosHaptic {
public:
    static void HapticLightCall();
    static void HapticMediumCall();
    static void HapticHeavyCall();
};

}  // namespace game
