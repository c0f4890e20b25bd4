#pragma once

#include <cstddef>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace game {

// Where a piece of equipment stands in its mine, and which way it faces (degrees about y;
// 0 faces +x, positive turns its front towards the camera).
struct SlotPose {
    engine::Vector3 position;
    float yaw = 0;
    float scale = 1;
};

// The camera rig: it stands over a mine and looks at its machines from the front and above,
// framed to the screen (game::CameraFraming) so that the machines of any mine, with room to
// move, fill the picture between the counters and the bar.
struct CameraRigLayout {
    float pitch = 30;        // degrees down
    float fieldOfView = 40;  // vertical, on a screen wide enough for it
    // An upright phone widens the vertical field of view, up to the maximum, to keep this
    // much across instead of stepping far back.
    float minHorizontalFieldOfView = 34;
    float maxFieldOfView = 70;
    // Around the machines' models (a dumper drives 1.5 either way, a crawler creeps 1.2), and
    // the least width framed, so a lone machine does not fill the screen.
    engine::Vector3 margin{1.0f, 0.3f, 0.5f};
    float minAreaWidth = 16;
    // Never nearer than this: a wide screen keeps the site around the first machines.
    float minDistance = 20;
    // The picture the interface leaves free, in viewport units from the bottom left.
    engine::Rect freeViewport{0.03f, 0.15f, 0.94f, 0.70f};
};

// The site as a whole; what makes each mine is in its record (game/scenes/SiteRecords.h).
struct SiteLayoutTables {
    // Mines lie along x, the first at x = 0 and each next one this much further left.
    float mineSpacing = 26;
    CameraRigLayout camera;
    // The sun's rotation (it shines along its +z) and colour.
    engine::Vector3 sunEuler{50, 40, 0};
    engine::Color sunColor{1.0f, 0.93f, 0.80f, 1};
    float sunIntensity = 0.85f;
    // Sky, ambient light and fog (engine::RenderSettings) for the site.
    engine::Color skyTop{0.45f, 0.68f, 0.92f, 1};
    engine::Color skyHorizon{0.85f, 0.91f, 0.96f, 1};
    engine::Color ambientSky{0.44f, 0.49f, 0.58f, 1};
    engine::Color ambientGround{0.32f, 0.29f, 0.26f, 1};
    float fogStart = 45;
    float fogEnd = 170;
};

const SiteLayoutTables& SiteLayout();

// Where mine `index` (from 0) lies.
engine::Vector3 MinePosition(std::size_t index);

// Object names of the camera rig.
inline constexpr const char* kCameraRigName = "CameraRig";
inline constexpr const char* kMainCameraName = "Main Camera";

}  // namespace game
