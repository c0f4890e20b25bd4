#pragma once

#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Slides a small interface element along the line from hidePosition (progress 0) to
// showPosition (progress 1). Each frame the progress covers the fraction speed x frame time of
// what is left; within minimalUnit of the end it counts as arrived. The element is inactive
// whenever the progress is 0, from creation on.
class UIElementShow : public engine::Component {
public:
    // Authored; nothing has a default worth keeping.
    engine::Ref<engine::RectTransform> uiElement;
    engine::Vector2 hidePosition;
    engine::Vector2 showPosition;
    float minimalUnit = 0;
    float speed = 0;
    // State.
    float showRange = 0;
    engine::RoutineHandle showHideProcess;

    // Both replace the slide under way, starting from the progress it reached; the first
    // step runs within the call.
    void Show();
    void Hide();

protected:
    void Awake() override;

private:
    engine::Routine ShowHideProcess(bool show);
    // Places the element for showRange, and deactivates it at progress 0 unless it is
    // sliding in (a show that has not moved yet, at time scale 0, must stay visible).
    void RenderShowHideProcess();
    void Settle(bool show);

    bool slidingIn = false;
};

}  // namespace game
