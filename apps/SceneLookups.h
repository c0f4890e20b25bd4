#pragma once

// Every place where the programs find a game object by its name or by scanning the scene.
// Each one is to become a handle that the scene builders hand over; until then they live
// here, one function each, so switching them is one edit per function.

#include <cstddef>
#include <vector>

#include "engine/app/Application.h"
#include "engine/bignum/BigInteger.h"

namespace engine {
class GameObject;
}
namespace game {
class BuyableObject;
class Currency;
class MineSlot;
class OneTimeEvent;
class RepeatingEvent;
}  // namespace game

namespace apps::lookups {

// The money currency (the scene's first); null before the game scene is loaded.
game::Currency* Money(engine::Application& app);
// Every currency, money first.
std::vector<game::Currency*> Currencies(engine::Application& app);
// Every mine and every piece of equipment, in authored order.
std::vector<game::BuyableObject*> Buyables(engine::Application& app);
std::vector<game::MineSlot*> MineSlots(engine::Application& app);
std::vector<game::RepeatingEvent*> RepeatingEvents(engine::Application& app);
std::vector<game::OneTimeEvent*> OneTimeEvents(engine::Application& app);
// The rig the scroll camera and the camera flights move, found by its name; null without one.
engine::GameObject* CameraRig(engine::Application& app);

}  // namespace apps::lookups

namespace apps {

// Gives the money `gift`, then buys every mine and every piece once, in the order they unlock
// each other: a look at the whole site, or a measure of it.
void BuyEverything(engine::Application& app, const engine::BigInteger& gift);
// Puts the camera rig over mine `index` (0 is the first).
void PlaceCameraOverMine(engine::Application& app, std::size_t index);

}  // namespace apps
