/*
 * Turns a held pointer into rig movement, driven by the fixed step: the press records a start
 * point, later steps move the rig by the change in touch point, and the release starts a glide.
 * Drag steps are logged with their time, and the sum of the recent ones sets the glide's first
 * speed. Drag and glide both go through CheckBarriers, which holds x within the limits.
 */
#include "game/camera/ScrollCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/input/Input.h"

namespace game {

void ScrollCamera::SetBarrier(float barrier) {
    if (barrier < leftBarrier) leftBarrier = barrier;
}

bool ScrollCamera::PointerDown() const {
    const engine::Input& input = engine::Input::Current();
    return input.pointer().held && !input.IsPressOnInterface();
}

void ScrollCamera::FixedUpdate() {
    const engine::Camera* camera = cam.get();
    if (!camera || !camera->enabled()) return;
    engine::GameObject* rig = cameraTransform.get();
    const bool down = PointerDown();
    if (down && !tap) {
        // A new press stops a glide still running. Nothing moves yet: this step only sets the
        // point the next one is measured from.
        tap = true;
        StopAllCoroutines();
        prevMousePoint = GetTouchPoint();
        return;
    }
    if (down) {
        const float p = GetTouchPoint();
        if (p == prevMousePoint) return;
        onStartScroll.Invoke();
        // Previous minus current, so the rig moves against the finger: a touch point going from
        // 2.0 to 1.5 shifts it by +0.5.
        const float step = prevMousePoint - p;
        if (std::fabs(step) >= 0.1f) inScroll = true;
        if (rig) rig->transform().Translate({step, 0, 0});
        CheckBarriers();
        ScrollPoints(step);
        prevMousePoint = p;
        return;
    }
    if (tap) {
        tap = false;
        StartCoroutine(ScrollEnd());
        // Reading the sum also empties the list, so the next drag starts with no old steps.
        StartCoroutine(ElasticityMove(GetScrollPathSumAndDeleteList()));
    }
}

engine::Routine ScrollCamera::ScrollEnd() {
    co_await engine::WaitForEndOfFrame();
    inScroll = false;
}

engine::Routine ScrollCamera::ElasticityMove(float startForce) {
    float speed = startForce * force;
    for (;;) {
        if (speed == 0) co_return;
        if (engine::GameObject* rig = cameraTransform.get())
            rig->transform().Translate({speed, 0, 0});
        const float t =
            std::clamp(inelasticity * static_cast<float>(engine::Time::deltaTime()), 0.0f, 1.0f);
        // Decays towards 0 by a share per frame: inelasticity 1.5 and a 0.02 s frame take off 3%.
        speed += (0 - speed) * t;
        if (CheckBarriers()) co_return;
        co_await engine::WaitForEndOfFrame();
    }
}

float ScrollCamera::GetTouchPoint() const {
    const engine::Vector2 at = engine::Input::Current().pointer().position;
    engine::Ray ray = cam->ScreenPointToRay({at.x, at.y, 0});
    // Without the origin's x the touch point ignores where the rig stands: it measures only
    // where the finger is on the screen, in world units at rayDistance.
    ray.origin.x = 0;
    return ray.GetPoint(rayDistance).x;
}

bool ScrollCamera::CheckBarriers() {
    engine::GameObject* rig = cameraTransform.get();
    if (!rig) return false;
    engine::Vector3 position = rig->transform().position();
    // Standing exactly on a limit counts as reaching it, which also ends a glide.
    if (position.x >= rightBarrier) {
        position.x = rightBarrier;
    } else if (position.x <= leftBarrier) {
        position.x = leftBarrier;
    } else {
        return false;
    }
    rig->transform().SetPosition(position);
    return true;
}

void ScrollCamera::ScrollPoints(float xPath) {
    const float now = static_cast<float>(engine::Time::time());
    scrollPoints.push_back({xPath, now});
    // With a history of 0.3 s, at time 5.0 a step from 4.6 is dropped and one from 4.8 stays.
    std::erase_if(scrollPoints, [&](const ScrollPoint& point) {
        return now - point.time >= scrollPointsHistoryTime;
    });
}

float ScrollCamera::GetScrollPathSumAndDeleteList() {
    float sum = 0;
    for (const ScrollPoint& point : scrollPoints) sum += point.xScrollPath;
    scrollPoints.clear();
    return sum;
}

}  // namespace game
