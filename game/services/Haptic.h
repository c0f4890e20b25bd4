#pragma once

#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"

namespace game {

// Short vibrations as feedback: light for a tap in the world, medium for a purchase or a shop
// button, repeats for refusals and for the start of auto-tapping. The player's on/off choice
// lives in the save store ("HapticActive") and is read again before every vibration, so a
// switch takes effect at once, also for repeats under way.
class Haptic : public engine::Component {
public:
    static constexpr const char* kSaveKey = "HapticActive";
    static constexpr std::int64_t kLightMilliseconds = 3;
    static constexpr std::int64_t kMediumMilliseconds = 6;
    static constexpr std::int64_t kHeavyMilliseconds = 15;

    // Pause before each tap of a repeat when the caller gives none, in seconds.
    float defaultRepeatTapticTime = 0;
    engine::EditorEvent<> onHapticActivated;
    engine::EditorEvent<> onHapticDeactivated;

    // The instance made last in this process; null when there is none (callers then skip).
    static Haptic* GetSingleton();

    void SingleLightTaptic();
    void SingleMediumTaptic();
    void SingleHeavyTaptic();
    // `times` taps, the first one pause after the call and each next one a pause later.
    // Nothing starts while haptics are off; zero or fewer times give no tap.
    void RepeatLightTaptic(int times);
    void RepeatMediumTaptic(int times);
    void RepeatHeavyTaptic(int times);
    void RepeatLightTaptic(int times, float timeBetwenHaptics);
    void RepeatMediumTaptic(int times, float timeBetwenHaptics);
    void RepeatHeavyTaptic(int times, float timeBetwenHaptics);
    // Turns haptics off when on and on when off, stores the choice and fires the matching
    // editor event. For editor events (a settings button).
    void SwitchHaptic();

protected:
    void Awake() override;
    void Start() override;

private:
    struct ClassState {
        engine::Ref<Haptic> singleton;
    };
    using Tap = void (Haptic::*)();

    bool HapticAvailability();
    void UpdateHapticData();
    void Vibrate(std::int64_t milliseconds);
    void StartRepeat(int times, float timeWait, Tap action);
    engine::Routine Repeating(int times, float timeWait, Tap action);
};

}  // namespace game
