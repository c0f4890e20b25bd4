#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"
#include "game/camera/ScrollPoint.h"
#include "game/core/Singleton.h"

namespace game {

// Slides the camera rig along x as the finger drags sideways, glides on after the release
// and stops at two limits. The pointer is sampled at every fixed step. While a gesture counts
// as a scroll, `inScroll` tells the world's tap and hold handlers to ignore it; it stays set
// until the end of the frame that saw the release, so that frame's click is ignored too.
// A press that the interface took is not a drag.
class ScrollCamera : public Singleton<ScrollCamera> {
public:
    // Authored.
    engine::Ref<engine::GameObject> cameraTransform;
    // While this camera is disabled, scrolling does nothing at all.
    engine::Ref<engine::Camera> cam;
    float rayDistance = 10;
    float inelasticity = 1.5f;
    float force = 1;
    float scrollPointsHistoryTime = 0.3f;
    float leftBarrier = -10;
    float rightBarrier = 10;
    // Every step in which the held pointer moved.
    engine::EditorEvent<> onStartScroll;

    // State.
    std::vector<ScrollPoint> scrollPoints;
    bool inScroll = false;
    float prevMousePoint = 0;
    bool tap = false;

    bool IsInScroll() const { return inScroll; }
    // Widens the range to the left only: a barrier right of the current one changes nothing.
    void SetBarrier(float barrier);

protected:
    void FixedUpdate() override;

private:
    engine::Routine ScrollEnd();
    engine::Routine ElasticityMove(float startForce);
    float GetTouchPoint() const;
    bool CheckBarriers();
    void ScrollPoints(float xPath);
    float GetScrollPathSumAndDeleteList();
    bool PointerDown() const;
};

}  // namespace game
