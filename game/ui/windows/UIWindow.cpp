/*
 * Runs a panel's show and hide slides as coroutines. Awake places the panel hidden and deactivates
 * it after a second; Show and Hide each stop the routines under way and start their own, so at
 * most one of them drives the panel. Both slides share MoveTowards for the step and Arrived for
 * the end test. The panel is reached through a reference that may go null, so it is fetched again
 * after each wait.
 */
#include "game/ui/windows/UIWindow.h"

#include <algorithm>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "game/ui/windows/ColorShine.h"

namespace game {

namespace {

// Squared distance under which the panel counts as arrived (a distance of 1e-5).
constexpr float kArrivedSquared = 1e-10f;

float SquaredDistance(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

bool Arrived(const engine::RectTransform& panel, engine::Vector2 target) {
    return SquaredDistance(panel.anchoredPosition, target) < kArrivedSquared;
}

// Whether `object` is `ancestor` or lies under it.
bool IsUnder(const engine::GameObject& object, const engine::GameObject& ancestor) {
    // The walk starts at the object's own transform, so an object counts as lying under itself.
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

}  // namespace

engine::RectTransform* UIWindow::Panel(const char* operation) {
    engine::RectTransform* panel = menuRectTransform.get();
    if (!panel)
        application().log().Warning("UIWindow: '" + gameObject().name() + "' has no panel; " +
                                    operation + " does nothing.");
    return panel;
}

void UIWindow::Awake() {
    engine::RectTransform* panel = Panel("placing it hidden");
    if (!panel) return;
    if (IsUnder(gameObject(), panel->gameObject()))
        application().log().Warning("UIWindow: '" + gameObject().name() +
                                    "' sits on its own panel; once hidden it cannot show again.");
    panel->anchoredPosition = hidePosition;
    // The delay leaves the panel active at its hidden position for a second before it is switched
    // off.
    StartCoroutine(DisableWindow());
}

engine::Routine UIWindow::DisableWindow() {
    co_await engine::WaitForSeconds(1);
    if (engine::RectTransform* panel = menuRectTransform.get())
        panel->gameObject().SetActive(false);
}

void UIWindow::Show() {
    if (blockUiWindow) return;
    if (!Panel("Show")) return;
    // This also cancels a DisableWindow still pending from Awake, which would otherwise switch off
    // the panel while it slides in.
    StopAllCoroutines();
    StartCoroutine(ShowNumerator());
    onWindowShow.Invoke();
}

void UIWindow::Hide() {
    if (blockUiWindow) return;
    if (!Panel("Hide")) return;
    // Cleared before the slide starts, so IsShowed is already false while the panel is still
    // moving out.
    showed = false;
    StopAllCoroutines();
    StartCoroutine(HideNumerator());
    onWindowHide.Invoke();
}

void UIWindow::MoveTowards(engine::RectTransform& panel, engine::Vector2 target) const {
    const float t =
        std::clamp(moveSpeed * static_cast<float>(engine::Time::deltaTime()), 0.0f, 1.0f);
    const engine::Vector2 current = panel.anchoredPosition;
    // With moveSpeed 5 and a 0.02 s frame, t is 0.1, so 100 units to go become 90, then 81. The
    // clamp at 1 keeps a long frame from overshooting the target.
    engine::Vector2 next = current + (target - current) * t;
    // A fraction of the remaining distance alone would only creep closer; this snap gives the
    // slide a definite end.
    if ((target - next).Magnitude() <= minDistance) next = target;
    panel.anchoredPosition = next;
}

engine::Routine UIWindow::ShowNumerator() {
    // The panel may be destroyed while the slide runs: look it up at every step.
    engine::RectTransform* panel = menuRectTransform.get();
    if (!panel) co_return;
    panel->gameObject().SetActive(true);
    for (;;) {
        panel = menuRectTransform.get();
        if (!panel) co_return;
        if (Arrived(*panel, showPosition)) {
            // Set before the event, so listeners that read IsShowed already get true.
            showed = true;
            onWindowShowed.Invoke();
            ColorShine::ShineAll();
            co_return;
        }
        co_await engine::WaitForEndOfFrame();
        panel = menuRectTransform.get();
        if (!panel) co_return;
        MoveTowards(*panel, showPosition);
    }
}

engine::Routine UIWindow::HideNumerator() {
    for (;;) {
        engine::RectTransform* panel = menuRectTransform.get();
        if (!panel) co_return;
        if (Arrived(*panel, hidePosition)) {
            // Listeners run before the panel is switched off, hence the fresh lookup after them.
            onWindowHided.Invoke();
            // The listeners may have removed the panel.
            if (engine::RectTransform* still = menuRectTransform.get())
                still->gameObject().SetActive(false);
            co_return;
        }
        co_await engine::WaitForEndOfFrame();
        panel = menuRectTransform.get();
        if (!panel) co_return;
        MoveTowards(*panel, hidePosition);
    }
}

}  // namespace game
