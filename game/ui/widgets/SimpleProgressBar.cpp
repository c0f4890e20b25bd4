#include "game/ui/widgets/SimpleProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {

// Limits a progress to 0..1; NaN, which clamps to itself, would park the bar at no position at
// all and, as a target, would poison the eased value for good.
float Limited(float value) {
    if (std::isnan(value)) return 0;
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void SimpleProgressBar::Awake() {
    progress = Limited(progress);
}

void SimpleProgressBar::UpdateProgressData(float newProgress) {
    if (!updateEveryFrame) {
        Place(newProgress);
        return;
    }
    // A finite target is stored as given (a target past 1 only fills the bar sooner); an
    // infinite or missing one would turn the eased value into NaN, so it is limited here.
    progress = std::isfinite(newProgress) ? newProgress : Limited(newProgress);
}

void SimpleProgressBar::ResetProgressSmoothness() {
    smoothnessProgressNow = 0;
}

void SimpleProgressBar::Update() {
    if (!updateEveryFrame) return;
    const float t =
        std::clamp(smoothnessSpeed * static_cast<float>(engine::Time::deltaTime()), 0.0f, 1.0f);
    // A whole step lands on the target exactly, not an ulp beside it.
    smoothnessProgressNow =
        t >= 1 ? progress : smoothnessProgressNow + (progress - smoothnessProgressNow) * t;
    Place(smoothnessProgressNow);
}

void SimpleProgressBar::Place(float at) {
    engine::RectTransform* rect = progressRect.get();
    if (!rect) return;  // the bar's part is gone: nothing to move
    rect->anchoredPosition = minAnchPosition + (maxAnchPosition - minAnchPosition) * Limited(at);
}

engine::Component& SimpleProgressBar::CopyTo(engine::GameObject& target) const {
    SimpleProgressBar& copy = target.AddComponent<SimpleProgressBar>();
    copy.progress = progress;
    copy.progressRect = progressRect;
    copy.minAnchPosition = minAnchPosition;
    copy.maxAnchPosition = maxAnchPosition;
    copy.updateEveryFrame = updateEveryFrame;
    copy.smoothnessSpeed = smoothnessSpeed;
    copy.SetEnabled(enabled());
    return copy;
}

void SimpleProgressBar::RemapReferences(const engine::CopyMap& map) {
    progressRect = map.Map(progressRect.get());
}

}  // namespace game
