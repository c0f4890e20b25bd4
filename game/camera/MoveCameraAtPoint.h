#pragma once

#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"
#include "game/core/Singleton.h"

namespace game {

// Flies the camera rig along x to a point of interest: a one-shot flight to a fixed x that
// ends on arrival, or an anchored flight that follows a moving target until stopped. Each
// pass eases towards the target by speed x the frame's duration of the distance left. The
// scroll camera's limits do not apply to flights.
class MoveCameraAtPoint : public Singleton<MoveCameraAtPoint> {
public:
    // Authored.
    engine::Ref<engine::GameObject> cameraTransform;
    float correction = 0;  // added to every target x
    float speed = 1;
    float minDist = 0.1f;  // a one-shot flight ends this close to its target
    engine::EditorEvent<> onCameraTargetSelected;
    engine::EditorEvent<> onCameraTargetHold;
    engine::EditorEvent<> onCameraTargetNotHold;

    // State: true while an anchored flight runs.
    bool cameraAnchored = false;

    void MoveCameraAt(float xPosition);
    void MoveCameraAtAlways(engine::Ref<engine::GameObject> targetTransform);
    bool IsAnchored() const { return cameraAnchored; }
    // Ends any flight and releases the anchor, silently. For editor events.
    void Stop();

private:
    engine::Routine MoveAt(engine::Vector3 target);
    engine::Routine MoveAtAlways(engine::Ref<engine::GameObject> targetTransform);
    void Approach(engine::Transform& rig, engine::Vector3 target) const;
};

}  // namespace game
