/*
 * Runs two builders on one scene, the economy before the world.
 */
#include "game/scenes/SiteScene.h"

#include "game/scenes/GameScene.h"
#include "game/world/SiteLayout.h"

namespace game::scenes {

void BuildGameSceneWithSite(engine::Scene& scene) {
    BuildGameScene(scene);
    BuildSiteWorld(scene);
}

}  // namespace game::scenes
