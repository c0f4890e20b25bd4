/*
 * Turns the static hold events into a fading indicator. Each preparing event cancels a running
 * fade-out and moves both alphas towards their authored values, and the finishing event starts a
 * routine that takes them to zero. The hold flag links the events to the frame update, which moves
 * the indicator only while a hold is prepared.
 */
#include "game/world/HoldTapUI.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "game/world/EquipmentEventTriger.h"

namespace game {

namespace {
void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}
float Alpha(const engine::Graphic* graphic) {
    // A missing graphic counts as fully transparent, so it can't keep the fade-out running.
    return graphic ? graphic->color.a : 0;
}
}  // namespace

void HoldTapUI::Awake() {
    preparing = EquipmentEventTriger::onHoldPreparing().Subscribe<&HoldTapUI::OnHoldPrepare>(this);
    preparingFinish =
        EquipmentEventTriger::onHoldPreparingFinish().Subscribe<&HoldTapUI::OnHoldPreparingFinish>(
            this);
    // The authored alphas must be read before they are zeroed below, or the fade-in would have
    // zero as its target.
    backNormalAlpha = Alpha(backGraphic.get());
    frontNormalAlpha = Alpha(frontGraphic.get());
    SetAlphaZero();
}

void HoldTapUI::Update() {
    if (!hold) return;
    if (engine::RectTransform* rect = indicatorRect.get())
        rect->SetPosition(engine::Input::Current().pointer().position);
}

float HoldTapUI::Step() const {
    // With a speed of 5 and a frame of 0.02 s the share is 0.1. A 0.5 s frame would give 2.5; the
    // clamp makes it 1, which lands on the target instead of overshooting.
    return std::clamp(recolorSpeed * static_cast<float>(engine::Time::deltaTime()), 0.0f, 1.0f);
}

void HoldTapUI::OnHoldPrepare(float preparingProgress) {
    hold = true;
    // Ends a fade-out still running from the last hold, which would pull the alphas down again.
    StopAllCoroutines();
    const float k = Step();
    engine::Graphic* back = backGraphic.get();
    engine::Graphic* front = frontGraphic.get();
    SetAlpha(back, Alpha(back) + (backNormalAlpha - Alpha(back)) * k);
    SetAlpha(front, Alpha(front) + (frontNormalAlpha - Alpha(front)) * k);
    if (engine::GameObject* scaled = scaleProgressTransform.get())
        scaled->transform().SetLocalScale(
            {preparingProgress, preparingProgress, preparingProgress});
}

void HoldTapUI::OnHoldPreparingFinish() {
    StopAllCoroutines();
    StartCoroutine(HideIndicator());
    hold = false;
}

engine::Routine HoldTapUI::HideIndicator() {
    for (;;) {
        engine::Graphic* back = backGraphic.get();
        engine::Graphic* front = frontGraphic.get();
        // Each step removes only a share of what is left (0.5, 0.45, 0.405 at a share of 0.1), so
        // zero may never be reached exactly. Below 0.01 the rest is cut off. The loop needs a
        // recolorSpeed above zero to get there.
        if (Alpha(back) < 0.01f && Alpha(front) < 0.01f) {
            SetAlphaZero();
            co_return;
        }
        const float k = Step();
        SetAlpha(back, Alpha(back) - Alpha(back) * k);
        SetAlpha(front, Alpha(front) - Alpha(front) * k);
        co_await engine::WaitForEndOfFrame();
    }
}

void HoldTapUI::SetAlphaZero() {
    SetAlpha(backGraphic.get(), 0);
    SetAlpha(frontGraphic.get(), 0);
}

}  // namespace game
