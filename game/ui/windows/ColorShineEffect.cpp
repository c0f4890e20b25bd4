/*
 * Runs a shine as a coroutine that moves colorRange from 0 to 1, waits, and moves it back, with
 * SetColor turning each value into a colour.
 */
#include "game/ui/windows/ColorShineEffect.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "game/ui/windows/ShineColor.h"

namespace game {

void ColorShineEffect::Awake() {
    if (const engine::Graphic* g = graphic.get()) startColor = g->color;
}

void ColorShineEffect::OnDisable() {
    shineNow = false;
    StopAllCoroutines();
    // Must come before SetColor, which then writes startColor.
    colorRange = 0;
    SetColor();
}

void ColorShineEffect::Shine() {
    if (!gameObject().activeInHierarchy()) return;
    // Two routines at once would both drive colorRange.
    StopAllCoroutines();
    shineNow = true;
    colorRange = 0;
    StartCoroutine(ShineNumerator());
}

void ColorShineEffect::SetColor() {
    if (engine::Graphic* g = graphic.get())
        g->color = ShineColorAt(startColor, shineColor, colorRange);
}

engine::Routine ColorShineEffect::ShineNumerator() {
    while (colorRange < 1) {
        const float step = shineSpeed * static_cast<float>(engine::Time::deltaTime());
        // At speed 5 and 0.02 s frames each step is 0.1, about ten frames per fade; the cap ends
        // it exactly on 1.
        colorRange = std::min(colorRange + step, 1.0f);
        SetColor();
        co_await engine::WaitForEndOfFrame();
    }
    co_await engine::WaitForSeconds(seconds);
    while (colorRange > 0) {
        const float step = shineSpeed * static_cast<float>(engine::Time::deltaTime());
        colorRange = std::max(colorRange - step, 0.0f);
        SetColor();
        co_await engine::WaitForEndOfFrame();
    }
    shineNow = false;
}

}  // namespace game
