#pragma once

#include "engine/scene/Scene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SiteWorld.h"

namespace game::scenes {

struct SiteSceneHandles {
    GameHandles game;
    SiteWorldHandles site;
};

// The game scene with its world: the economy (BuildGameScene), then the site's models, the
// sun and the camera rig (BuildSiteWorld). What a program that only looks at the site loads.
SiteSceneHandles BuildGameSceneWithSite(engine::Scene& scene);

}  // namespace game::scenes
