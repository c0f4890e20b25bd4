#include "game/services/Haptic.h"

#include "engine/app/Application.h"
#include "engine/platform/services/VibratorService.h"

namespace game {

namespace {
constexpr const char* kOn = "True";
constexpr const char* kOff = "False";
}  // namespace

Haptic* Haptic::GetSingleton() {
    return engine::Application::Current().Statics<ClassState>().singleton.get();
}

void Haptic::Awake() {
    application().Statics<ClassState>().singleton = this;
}

void Haptic::Start() {
    UpdateHapticData();
}

bool Haptic::HapticAvailability() {
    // Read on every call, never cached: a switch made anywhere counts from the next tap on.
    return application().store().GetString(kSaveKey, kOn) == kOn;
}

void Haptic::UpdateHapticData() {
    if (HapticAvailability()) {
        onHapticActivated.Invoke();
    } else {
        onHapticDeactivated.Invoke();
    }
}

void Haptic::SwitchHaptic() {
    application().store().SetString(kSaveKey, HapticAvailability() ? kOff : kOn);
    UpdateHapticData();
}

void Haptic::Vibrate(std::int64_t milliseconds) {
    if (!HapticAvailability()) return;
    auto* vibrator = application().Service<engine::VibratorService>();
    if (!vibrator) return;
    try {
        vibrator->Vibrate(milliseconds, engine::VibratorService::kDefaultAmplitude, false);
    } catch (...) {
        // A vibrator that is missing or not ready costs the player one buzz, nothing more.
    }
}

void Haptic::SingleLightTaptic() {
    Vibrate(kLightMilliseconds);
}

void Haptic::SingleMediumTaptic() {
    Vibrate(kMediumMilliseconds);
}

void Haptic::SingleHeavyTaptic() {
    Vibrate(kHeavyMilliseconds);
}

void Haptic::RepeatLightTaptic(int times) {
    StartRepeat(times, defaultRepeatTapticTime, &Haptic::SingleLightTaptic);
}

void Haptic::RepeatMediumTaptic(int times) {
    StartRepeat(times, defaultRepeatTapticTime, &Haptic::SingleMediumTaptic);
}

void Haptic::RepeatHeavyTaptic(int times) {
    StartRepeat(times, defaultRepeatTapticTime, &Haptic::SingleHeavyTaptic);
}

void Haptic::RepeatLightTaptic(int times, float timeBetwenHaptics) {
    StartRepeat(times, timeBetwenHaptics, &Haptic::SingleLightTaptic);
}

void Haptic::RepeatMediumTaptic(int times, float timeBetwenHaptics) {
    StartRepeat(times, timeBetwenHaptics, &Haptic::SingleMediumTaptic);
}

void Haptic::RepeatHeavyTaptic(int times, float timeBetwenHaptics) {
    StartRepeat(times, timeBetwenHaptics, &Haptic::SingleHeavyTaptic);
}

void Haptic::StartRepeat(int times, float timeWait, Tap action) {
    // Decided at the call: switching on right after an ignored repeat does not bring it back.
    if (!HapticAvailability()) return;
    StartCoroutine(Repeating(times, timeWait, action));
}

engine::Routine Haptic::Repeating(int times, float timeWait, Tap action) {
    int done = 0;
    while (done < times) {
        co_await engine::WaitForSeconds(timeWait);
        ++done;
        (this->*action)();  // checks availability again, so a switch-off mutes the rest
    }
}

}  // namespace game
