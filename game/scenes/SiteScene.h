#pragma once

#include "engine/scene/Scene.h"

namespace game::scenes {

// The game scene with its world: the economy (BuildGameScene), then the site's models, the
// sun and the camera rig (game::BuildSiteWorld). What a program with a screen loads.
void BuildGameSceneWithSite(engine::Scene& scene);

}  // namespace game::scenes
