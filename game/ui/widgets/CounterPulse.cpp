#include "game/ui/widgets/CounterPulse.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

void CounterPulse::Pulse() {
    ++pulses;
    if (!gameObject().activeInHierarchy()) return;
    StopCoroutine(running);
    running = StartCoroutine(PulseRoutine());
}

// A pulse cut short must not leave the counter swollen.
void CounterPulse::OnDisable() {
    StopCoroutine(running);
    pulsing = false;
    SetScale(1);
}

void CounterPulse::SetScale(float scale) {
    gameObject().transform().SetLocalScale({scale, scale, 1});
}

engine::Routine CounterPulse::PulseRoutine() {
    pulsing = true;
    double t = 0;
    while (t < seconds) {
        // Up fast, down slower: a sine's first half, leaning to its start.
        const double u = std::sqrt(std::clamp(t / seconds, 0.0, 1.0));
        SetScale(1 + (peakScale - 1) * static_cast<float>(std::sin(u * 3.14159265358979)));
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
    }
    SetScale(1);
    pulsing = false;
}

}  // namespace game
