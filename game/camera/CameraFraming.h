#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/camera/ScrollCamera.h"

namespace game {

// One machine as the framing sees it: its box in its mine's frame, counted while `shown` is
// active (a machine bought, or offered as a ghost).
struct FramedMachine {
    engine::Ref<engine::GameObject> shown;
    engine::Vector3 min;
    engine::Vector3 max;
};

// A mine along the rig's axis and its machines.
struct FramedMine {
    float x = 0;
    std::vector<FramedMachine> machines;
};

// Places the camera in its rig so that the working area of the mine the rig stands over
// fills the part of the picture the interface leaves free, whatever the screen's shape.
//
// The working area is the box around the mine's machines that show (bought or offered),
// grown by `margin` and widened to at least `minAreaWidth`; with none showing, around all of
// them. The camera keeps its pitch, looks at the area's centre (stepping sideways in the rig
// when the area is off the mine's middle) and stands at the nearest distance at which every
// corner of the box projects inside `freeViewport`: on a wide screen the height decides, on
// an upright phone the width. A narrow screen widens the vertical field of view (up to
// `maxFieldOfView`) so the horizontal one stays near `minHorizontalFieldOfView` instead of
// pushing the camera far back.
//
// It fits again when the screen changes size (a phone turned, a window resized) and when
// the area changes (a purchase): at once, since both happen off screen or all at once. When
// a scroll or a flight takes the rig over another mine, the camera glides to that mine's
// framing instead. The scroll camera gets the distance, so the ground follows the finger.
class CameraFraming : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Camera> cam;  // on a child of this object (the rig)
    std::vector<FramedMine> mines;    // x in the rig's parent frame, boxes in each mine's
    engine::Vector3 margin;
    float minAreaWidth = 0;
    float pitch = 30;                     // degrees down
    float fieldOfView = 40;               // vertical, on a screen wide enough for it
    float minHorizontalFieldOfView = 34;  // what a narrow screen widens the vertical one for
    float maxFieldOfView = 70;
    // In viewport units (0 to 1 from the bottom left): the picture between the counters at
    // the top and the bar at the bottom.
    engine::Rect freeViewport{0.03f, 0.15f, 0.94f, 0.70f};
    engine::Ref<ScrollCamera> scroll;  // optional: its rayDistance follows the camera's
    float minDistance = 6;
    float maxDistance = 300;
    float glideSpeed = 4;  // per second, towards another mine's framing

    // Fits the camera to the screen and the area as they are now, at once.
    void Fit();
    // The camera's distance to the area's centre after the last fit.
    float Distance() const { return distance; }
    // The mine the rig stands over (the nearest) and its working area, in the mine's frame
    // (the rig's, when it stands right over the mine).
    std::size_t CurrentMine() const;
    void WorkingArea(std::size_t mine, engine::Vector3& min, engine::Vector3& max) const;

protected:
    void Awake() override { Fit(); }
    void Update() override;

private:
    struct Pose {
        engine::Vector3 position;
        float fieldOfView = 0;
    };
    Pose Framed(engine::Vector3 areaMin, engine::Vector3 areaMax);
    void Place(const Pose& pose);

    int fittedWidth = 0;
    int fittedHeight = 0;
    std::size_t fittedMine = 0;
    engine::Vector3 fittedMin, fittedMax;
    Pose target;
    bool gliding = false;
    float distance = 0;
};

}  // namespace game
