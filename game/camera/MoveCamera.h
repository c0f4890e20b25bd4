#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/camera/ScreenPointer.h"

namespace game {

// A second drag controller: its own transform follows the pointer's horizontal movement,
// scaled by the screen's diagonal in inches, and glides on after the release. Each move is
// scaled by a border factor worked out from where two border points appear in `cam`'s view;
// when that factor turns negative the transform jumps back to where it started. A press that
// the interface took is no drag.
class MoveCamera : public engine::Component {
public:
    // Authored.
    engine::Ref<ScreenPointer> screenPointer;
    float sensitivityFactor = 1;  // the glide only
    engine::Ref<engine::Camera> cam;
    float borderLeft = 0;
    float borderRigth = 0;

    // State.
    engine::Vector3 startCameraPosition;
    float lastMouseX = 0;
    engine::RoutineHandle tweakingRoutine;
    // Ignores the drag up to and including the next release. For editor events.
    bool cancelMoving = false;

    void CancelMoving() { cancelMoving = true; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void DragStep();
    float ScaledPointerX() const;
    float BorderFactor(bool moveUp) const;
    void ResetRule(float factor);
    void Clamp();
    engine::Routine Tweaking(float force);
};

}  // namespace game
