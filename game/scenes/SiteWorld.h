#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/scenes/GameScene.h"
#include "game/world/SiteModels.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {
class CameraFraming;
class PurchaseView;
}  // namespace game

namespace game::scenes {

// One mine of the site as built: its object, its camp's spot and model, and each machine's
// model and view (in the order of the mine's equipment).
struct SiteMineHandles {
    engine::GameObject* object = nullptr;
    engine::GameObject* campSpot = nullptr;
    SiteModel camp;
    PurchaseView* campView = nullptr;
    std::vector<SiteModel> equipment;
    std::vector<PurchaseView*> views;
};

struct SiteWorldHandles {
    std::vector<SiteMineHandles> mines;
    engine::GameObject* cameraRig = nullptr;
    engine::Camera* camera = nullptr;
    CameraFraming* framing = nullptr;  // on the rig: fits the camera to the screen
};

// Builds the world view of the economy `game` into the scene: each mine placed along the x
// axis on its own ground with its camp, as its record says, each piece of equipment's model
// as a child of its object (shown through a PurchaseView), the surroundings, the sun, and a
// camera rig over the first mine, framed so that any mine's machines fill the screen.
SiteWorldHandles BuildSiteWorld(engine::Scene& scene, const GameHandles& game);

}  // namespace game::scenes

namespace game {

// Puts the camera rig over mine `index` (from 0, below MineCount()), framed as over the
// first: what a program's "--mine N" does with N - 1. An index past the site is ignored.
void PlaceCameraOverMine(const scenes::SiteWorldHandles& site, std::size_t index);

}  // namespace game
