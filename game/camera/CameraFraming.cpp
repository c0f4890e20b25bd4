/*
 * Keeps a camera placed so that a box around the nearest mine's machines fits the free part of the
 * screen. Each frame Update works out that mine and box and compares them with the last ones
 * fitted: a new mine is glided to, while a resize or a changed box is snapped to through Fit.
 * Framed turns a box into a pose by searching for the nearest distance that fits and centring the
 * picture there. Both paths record what they fitted, which keeps the next frame from starting
 * over.
 */
#include "game/camera/CameraFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {

using engine::Vector3;

// A corner of the area seen from a camera looking at the area's centre: across, up and
// along the view, before the camera steps back.
struct Corner {
    float across, up, depth;
};

// The shifts of the camera along one of its axes that keep every corner between `lo` and
// `hi` (in normalized device units) at distance `d`: a corner at view coordinate c - shift
// and depth z shows at (c - shift) / (z tanHalf). Empty when the lowest exceeds the highest.
struct ShiftRange {
    float lowest, highest;
    bool empty() const { return lowest > highest; }
    float middle() const { return (lowest + highest) * 0.5f; }
};

// Solves lo <= (c - shift) / (z tanHalf) <= hi for the shift at each corner and intersects the
// results. With c = 2, z = 10, tanHalf = 0.5 and limits -1 and 1, a corner allows -3 to 7; its
// mirror at c = -2 allows -7 to 3, leaving -3 to 3. The inequalities hold only for z above zero.
template <class Coordinate>
ShiftRange Shifts(const std::array<Corner, 8>& corners, float d, float lo, float hi, float tanHalf,
                  Coordinate coordinate) {
    ShiftRange range{-1e30f, 1e30f};
    for (const Corner& k : corners) {
        const float z = k.depth + d;
        range.lowest = std::max(range.lowest, coordinate(k) - hi * z * tanHalf);
        range.highest = std::min(range.highest, coordinate(k) - lo * z * tanHalf);
    }
    return range;
}

}  // namespace

// A tie goes to the earlier mine. An empty list gives 0, which WorkingArea answers with its
// default box.
std::size_t CameraFraming::CurrentMine() const {
    const float x = transform().localPosition().x;
    std::size_t nearest = 0;
    for (std::size_t m = 1; m < mines.size(); ++m)
        if (std::fabs(mines[m].x - x) < std::fabs(mines[nearest].x - x)) nearest = m;
    return nearest;
}

void CameraFraming::WorkingArea(std::size_t mine, Vector3& min, Vector3& max) const {
    // Starts inside out, so min.x > max.x below means that no machine has been added.
    min = {1e30f, 1e30f, 1e30f};
    max = {-1e30f, -1e30f, -1e30f};
    if (mine >= mines.size()) {
        min = {-1, 0, -1};
        max = {1, 1, 1};
        return;
    }
    const auto add = [&](const FramedMachine& machine) {
        min = {std::min(min.x, machine.min.x), std::min(min.y, machine.min.y),
               std::min(min.z, machine.min.z)};
        max = {std::max(max.x, machine.max.x), std::max(max.y, machine.max.y),
               std::max(max.z, machine.max.z)};
    };
    const FramedMine& framed = mines[mine];
    for (const FramedMachine& machine : framed.machines) {
        const engine::GameObject* shown = machine.shown.get();
        if (shown && shown->activeSelf()) add(machine);
    }
    // Nothing on offer yet: the whole mine, as it will be.
    if (min.x > max.x)
        for (const FramedMachine& machine : framed.machines) add(machine);
    if (min.x > max.x) {
        min = {-1, 0, -1};
        max = {1, 1, 1};
    }
    min = min - margin;
    max = max + margin;
    // Widens both sides equally to keep the centre: a box 6 wide with a minimum of 10 gains 2 on
    // each side.
    const float widen = (minAreaWidth - (max.x - min.x)) * 0.5f;
    if (widen > 0) {
        min.x -= widen;
        max.x += widen;
    }
}

void CameraFraming::Update() {
    const std::size_t mine = CurrentMine();
    Vector3 min, max;
    WorkingArea(mine, min, max);
    const bool resized =
        engine::Screen::width() != fittedWidth || engine::Screen::height() != fittedHeight;
    // Exact comparison is enough: unchanged machines go through the same arithmetic and give the
    // same floats.
    const bool changed = !(min == fittedMin) || !(max == fittedMax);
    // A resize takes precedence over a new mine, since Fit records the current mine as well. A box
    // that changes during a glide also ends it there, because Fit clears gliding.
    if (mine != fittedMine && !resized) {
        // Over another mine: glide to its framing.
        fittedMine = mine;
        fittedMin = min;
        fittedMax = max;
        target = Framed(min, max);
        gliding = true;
    } else if (resized || changed) {
        Fit();
        return;
    }
    if (!gliding) return;
    engine::Camera* camera = cam.get();
    if (!camera) return;
    // The share of the remaining way covered this frame: a glideSpeed of 5 over 0.02 s covers a
    // tenth. The clamp keeps a long frame from overshooting.
    const float t =
        std::clamp(glideSpeed * static_cast<float>(engine::Time::deltaTime()), 0.0f, 1.0f);
    const Vector3 at = camera->transform().localPosition();
    Pose step{at + (target.position - at) * t,
              camera->fieldOfView + (target.fieldOfView - camera->fieldOfView) * t};
    // Steps by a share never quite arrive, so the last hundredth of a unit is jumped, together
    // with the field of view.
    if ((target.position - step.position).Magnitude() < 0.01f) {
        step = target;
        gliding = false;
    }
    Place(step);
}

void CameraFraming::Fit() {
    fittedWidth = engine::Screen::width();
    fittedHeight = engine::Screen::height();
    fittedMine = CurrentMine();
    WorkingArea(fittedMine, fittedMin, fittedMax);
    target = Framed(fittedMin, fittedMax);
    gliding = false;
    Place(target);
}

void CameraFraming::Place(const Pose& pose) {
    engine::Camera* camera = cam.get();
    if (!camera) return;
    camera->fieldOfView = pose.fieldOfView;
    camera->transform().SetLocalPosition(pose.position);
    camera->transform().SetLocalEulerAngles({pitch, 0, 0});
}

CameraFraming::Pose CameraFraming::Framed(Vector3 areaMin, Vector3 areaMax) {
    engine::Camera* camera = cam.get();
    if (!camera) return {};
    constexpr float kDegToRad = engine::Quaternion::kDegToRad;
    const float aspect = camera->aspect();
    float tanV = std::tan(fieldOfView * 0.5f * kDegToRad);
    const float tanMinH = std::tan(minHorizontalFieldOfView * 0.5f * kDegToRad);
    // A narrow screen opens the vertical angle until the horizontal one reaches its minimum: at
    // aspect 0.5, a tanMinH of 0.4 needs tanV 0.8. The maximum wins if the two conflict.
    if (tanV * aspect < tanMinH)
        tanV = std::min(tanMinH / aspect, std::tan(maxFieldOfView * 0.5f * kDegToRad));
    const float tanH = tanV * aspect;
    const float nearPlane = camera->nearClipPlane;
    // These axes must match the rotation Place sets: pitch alone, so right stays on x.
    const float p = pitch * kDegToRad;
    const Vector3 forward{0, -std::sin(p), std::cos(p)};
    const Vector3 up{0, std::cos(p), std::sin(p)};
    const Vector3 right{1, 0, 0};
    const Vector3 centre = (areaMin + areaMax) * 0.5f;
    std::array<Corner, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the sides: i = 5 takes max x, min y and max z.
        const Vector3 k{i & 1 ? areaMax.x : areaMin.x, i & 2 ? areaMax.y : areaMin.y,
                        i & 4 ? areaMax.z : areaMin.z};
        const Vector3 r = k - centre;
        corners[i] = {Vector3::Dot(r, right), Vector3::Dot(r, up), Vector3::Dot(r, forward)};
    }
    // From 0..1 viewport units to -1..1 device units: 0.25 to 0.75 becomes -0.5 to 0.5.
    const float x0 = freeViewport.xMin() * 2 - 1, x1 = freeViewport.xMax() * 2 - 1;
    const float y0 = freeViewport.yMin() * 2 - 1, y1 = freeViewport.yMax() * 2 - 1;
    const auto across = [&](float d) {
        return Shifts(corners, d, x0, x1, tanH, [](const Corner& k) { return k.across; });
    };
    const auto upward = [&](float d) {
        return Shifts(corners, d, y0, y1, tanV, [](const Corner& k) { return k.up; });
    };
    // Stepping back only widens both ranges (the free part of the picture straddles its
    // centre), so the nearest distance that fits is found by halving.
    const auto fits = [&](float d) {
        // Every corner must lie beyond the near plane, which also gives Shifts the positive depths
        // it needs.
        for (const Corner& k : corners)
            if (k.depth + d <= nearPlane) return false;
        return !across(d).empty() && !upward(d).empty();
    };
    float near = minDistance, far = maxDistance;
    if (fits(near)) {
        far = near;
    } else if (fits(far)) {
        // Throughout the halving, far fits and near does not, so far is the answer. If even
        // maxDistance fails, the loop is skipped and far stays at that limit.
        for (int i = 0; i < 40; ++i) {
            const float mid = (near + far) * 0.5f;
            (fits(mid) ? far : near) = mid;
        }
    }
    distance = far;
    // Set when the pose is worked out, so during a glide it already holds the destination's
    // distance.
    if (ScrollCamera* scrolling = scroll.get()) scrolling->rayDistance = distance;
    // The middle of each range shares the spare room equally between opposite sides.
    const float h = across(distance).middle();
    const float s = upward(distance).middle();
    // Derived from tanV, not the authored field, because tanV may have been widened above.
    return {centre - forward * distance + up * s + right * h,
            2 * std::atan(tanV) * engine::Quaternion::kRadToDeg};
}

}  // namespace game
