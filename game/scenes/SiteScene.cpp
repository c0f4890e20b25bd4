/*
 * Builds the economy first, because the site world hangs on its objects.
 */
#include "game/scenes/SiteScene.h"

namespace game::scenes {

SiteSceneHandles BuildGameSceneWithSite(engine::Scene& scene) {
    SiteSceneHandles h;
    h.game = BuildGameScene(scene);
    h.site = BuildSiteWorld(scene, h.game);
    return h;
}

}  // namespace game::scenes
