#pragma once

// What the programs read of the game scene, from the handles its builders handed over
// (GameBoot::scene()). Nothing here looks an object up by name or scans the scene.

#include <cstddef>
#include <vector>

#include "engine/bignum/BigInteger.h"
#include "game/scenes/SiteInteraction.h"

namespace apps {

// Every mine and every piece of equipment, in the order they unlock each other.
std::vector<game::BuyableObject*> Buyables(const game::scenes::GameHandles& game);
// The money and the premium currency, in that order; empty before the game scene is built.
std::vector<game::Currency*> Currencies(const game::scenes::GameHandles& game);

// Gives the money `gift`, then buys every mine and every piece once (or the first `limit` of
// them), in the order they unlock each other: a look at the whole site, or a measure of it.
// Each first purchase flies the camera to its machine; a tool run stays where it was put, so
// the flights are stopped and the rig put back.
void BuyEverything(const game::scenes::PlayableHandles& scene, const engine::BigInteger& gift,
                   int limit = -1);

}  // namespace apps
