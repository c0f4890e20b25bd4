/*
 * Turns the handles of the scene's builders into flat lists, leaving out the null ones, and runs a
 * buying pass over the site. The pass takes its order from the same list that the scripted player
 * is given.
 */
#include "apps/SceneLookups.h"

#include "engine/scene/GameObject.h"
#include "game/camera/MoveCameraAtPoint.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"

namespace apps {

std::vector<game::BuyableObject*> Buyables(const game::scenes::GameHandles& game) {
    std::vector<game::BuyableObject*> all;
    for (const game::scenes::MineHandles& mine : game.mines) {
        if (mine.mine) all.push_back(mine.mine);
        for (game::Equipment* piece : mine.equipment)
            if (piece) all.push_back(piece);
    }
    return all;
}

std::vector<game::Currency*> Currencies(const game::scenes::GameHandles& game) {
    std::vector<game::Currency*> both;
    if (game.money) both.push_back(game.money);
    if (game.premium) both.push_back(game.premium);
    return both;
}

void BuyEverything(const game::scenes::PlayableHandles& scene, const engine::BigInteger& gift,
                   int limit) {
    if (scene.game.money) scene.game.money->Add(gift);
    engine::GameObject* rig = scene.site.cameraRig;
    // Read before the first purchase, since the buying below can move the rig.
    const engine::Vector3 at = rig ? rig->transform().position() : engine::Vector3{};
    // Owned objects use up none of `limit`: the test stops before the countdown. With 2, two
    // unowned objects are tried; 0 buys nothing, and -1 counts away from zero, so it never stops
    // the buying.
    for (game::BuyableObject* object : Buyables(scene.game))
        if (!object->IsPurchased() && limit-- != 0) object->Upgrade(false);
    if (scene.interaction.flights) scene.interaction.flights->Stop();
    if (rig) rig->transform().SetPosition(at);
}

}  // namespace apps
