#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// The scene-wide look: sky, ambient light and fog, one set per running Application.
// Ambient light comes from a hemisphere: faces turned up get the sky colour, faces turned down
// the ground colour, so no face is ever black. Fog fades distant surfaces into the horizon
// colour between fogStart and fogEnd (world units from the camera).
struct RenderSettings {
    Color skyTopColor{0.42f, 0.66f, 0.92f, 1};
    Color skyHorizonColor{0.86f, 0.92f, 0.97f, 1};
    Color ambientSkyColor{0.50f, 0.56f, 0.68f, 1};
    Color ambientGroundColor{0.36f, 0.32f, 0.28f, 1};
    bool fog = true;
    Color fogColor{0.86f, 0.92f, 0.97f, 1};
    float fogStart = 40;
    float fogEnd = 160;
    // The sun when the scene has no Light: from the upper left, behind the viewer.
    Vector3 defaultLightDirection{0.45f, -0.75f, 0.48f};
    Color defaultLightColor{1.0f, 0.95f, 0.85f, 1};

    // The running application's settings (defaults when none runs).
    static RenderSettings& Current();
};

}  // namespace engine
