#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/signal/Subscription.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The one hold indicator on the overlay: while a hold is being prepared it follows the
// finger, grows with the fill progress and fades in; when the preparation ends it fades out
// where it is. Fades close recolorSpeed x the frame's duration of the alpha still to go.
class HoldTapUI : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::RectTransform> indicatorRect;
    engine::Ref<engine::GameObject> scaleProgressTransform;
    engine::Ref<engine::Graphic> backGraphic;
    engine::Ref<engine::Graphic> frontGraphic;
    float recolorSpeed = 1;

    // State; the normal alphas are the authored colours' alphas, taken at creation.
    float backNormalAlpha = 1;
    float frontNormalAlpha = 1;
    bool hold = false;

    void OnHoldPrepare(float preparingProgress);
    void OnHoldPreparingFinish();
    void SetAlphaZero();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine HideIndicator();
    float Step() const;

    engine::Subscription preparing;
    engine::Subscription preparingFinish;
};

}  // namespace game
