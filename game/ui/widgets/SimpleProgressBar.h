#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A bar whose moving part slides between two anchored positions. Direct mode places it the
// moment a progress arrives; eased mode (`updateEveryFrame`) sets a target that the shown
// progress closes on every frame, so a refill visibly grows instead of jumping.
class SimpleProgressBar : public engine::Component, public engine::Copyable {
public:
    // Authored; the authored progress is limited to 0..1 and is eased mode's first target.
    float progress = 0;
    // State: what eased mode shows now.
    float smoothnessProgressNow = 0;
    // Authored.
    engine::Ref<engine::RectTransform> progressRect;
    engine::Vector2 minAnchPosition;
    engine::Vector2 maxAnchPosition;
    bool updateEveryFrame = false;
    // Share of the remaining gap closed per second in eased mode.
    float smoothnessSpeed = 1;

    // Direct mode: places the bar at once (without touching `progress`); eased mode: only sets
    // the target. A progress that is not a number (an empty tank's 0 / 0) counts as 0.
    void UpdateProgressData(float newProgress);
    // Eased mode grows again from empty towards the target.
    void ResetProgressSmoothness();

    engine::Component& CopyTo(engine::GameObject& target) const override;
    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // Moves the bar to a progress, limited to 0..1.
    void Place(float at);
};

}  // namespace game
