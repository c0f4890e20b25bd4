#include "game/ui/windows/UIElementShow.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"

namespace game {

void UIElementShow::Awake() {
    RenderShowHideProcess();
}

void UIElementShow::RenderShowHideProcess() {
    engine::RectTransform* element = uiElement.get();
    if (!element) return;
    const float p = std::clamp(showRange, 0.0f, 1.0f);
    element->anchoredPosition = hidePosition + (showPosition - hidePosition) * p;
    if (showRange <= 0 && !slidingIn) element->gameObject().SetActive(false);
}

void UIElementShow::Show() {
    StopCoroutine(showHideProcess);
    slidingIn = true;
    // Activated before the slide starts rather than in its first step, which comes to the
    // same, so that an element carrying this component can still be shown.
    if (engine::RectTransform* element = uiElement.get()) element->gameObject().SetActive(true);
    showHideProcess = StartCoroutine(ShowHideProcess(true));
}

void UIElementShow::Hide() {
    StopCoroutine(showHideProcess);
    slidingIn = false;
    showHideProcess = StartCoroutine(ShowHideProcess(false));
}

void UIElementShow::Settle(bool show) {
    slidingIn = false;
    showRange = show ? 1.0f : 0.0f;
    if (show) return;  // keeps the position of its last placing
    if (engine::RectTransform* element = uiElement.get()) element->gameObject().SetActive(false);
}

engine::Routine UIElementShow::ShowHideProcess(bool show) {
    const float target = show ? 1.0f : 0.0f;
    for (;;) {
        if (show ? showRange >= 1 : showRange <= 0) break;
        const float t =
            std::clamp(static_cast<float>(engine::Time::deltaTime()) * speed, 0.0f, 1.0f);
        showRange += (target - showRange) * t;
        RenderShowHideProcess();
        if (show ? showRange + minimalUnit >= 1 : showRange - minimalUnit <= 0) break;
        co_await engine::WaitForEndOfFrame();
    }
    Settle(show);
}

}  // namespace game
