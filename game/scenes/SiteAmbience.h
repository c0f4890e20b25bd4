#pragma once

#include "engine/scene/Scene.h"
#include "game/world/AmbientLife.h"

namespace game::scenes {

struct SiteRecords;
struct SiteWorldHandles;

// The site's ambient motion (AddAmbientLife) on the mines, grounds and camps just built.
AmbientLifeHandles AddSiteAmbience(engine::Scene& scene, const SiteModels& models,
                                   const SiteWorldHandles& site, const SiteRecords& records);

}  // namespace game::scenes
