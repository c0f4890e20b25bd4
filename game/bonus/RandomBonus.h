#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bignum/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/signal/SubscriberList.h"
#include "game/bonus/RandomBonusObject.h"

namespace game {

// The list of random bonuses, the draw and the payment. The scene decides when a bonus is
// launched (LaunchBonus) and wires the tap that picks it up (PickUpBonus); the flying button
// listens to onBonusLaunched.
class RandomBonus : public engine::Component {
public:
    // Authored: the bonuses to draw from.
    std::vector<RandomBonusObject> bonusObjects;
    // State: the entry last launched.
    std::int32_t bonusObjectCursor = 0;
    // (bonus text, currency name) of the entry just launched.
    engine::SubscriberList<const std::string&, const std::string&> onBonusLaunched;
    // (amount, currency name) just paid by PickUpBonus, inside its save transaction.
    engine::SubscriberList<const engine::BigInteger&, const std::string&> onBonusPaid;

    // Draws an entry, each equally likely, and announces it. With no entries nothing is
    // drawn or announced.
    void LaunchBonus();
    // Pays the entry last launched (the first one before any launch), as one save, and
    // announces what it paid.
    void PickUpBonus();
};

}  // namespace game
