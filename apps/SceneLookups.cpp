#include "apps/SceneLookups.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/MineSlot.h"
#include "game/time/OneTimeEvent.h"
#include "game/time/RepeatingEvent.h"
#include "game/world/SiteLayout.h"

namespace apps::lookups {

game::Currency* Money(engine::Application& app) {
    return app.FindObjectOfType<game::Currency>();
}

std::vector<game::Currency*> Currencies(engine::Application& app) {
    return app.FindObjectsOfType<game::Currency>();
}

std::vector<game::BuyableObject*> Buyables(engine::Application& app) {
    return app.FindObjectsOfType<game::BuyableObject>();
}

std::vector<game::MineSlot*> MineSlots(engine::Application& app) {
    return app.FindObjectsOfType<game::MineSlot>();
}

std::vector<game::RepeatingEvent*> RepeatingEvents(engine::Application& app) {
    return app.FindObjectsOfType<game::RepeatingEvent>();
}

std::vector<game::OneTimeEvent*> OneTimeEvents(engine::Application& app) {
    return app.FindObjectsOfType<game::OneTimeEvent>();
}

engine::GameObject* CameraRig(engine::Application& app) {
    engine::Scene* scene = app.scenes().GetActiveScene();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (root->name() == game::kCameraRigName) return root;
    return nullptr;
}

}  // namespace apps::lookups

namespace apps {

void BuyEverything(engine::Application& app, const engine::BigInteger& gift) {
    if (game::Currency* money = lookups::Money(app)) money->Add(gift);
    for (game::BuyableObject* object : lookups::Buyables(app))
        if (!object->IsPurchased()) object->Upgrade(false);
}

void PlaceCameraOverMine(engine::Application& app, std::size_t index) {
    if (engine::GameObject* rig = lookups::CameraRig(app))
        rig->transform().SetPosition(game::MinePosition(index));
}

}  // namespace apps
