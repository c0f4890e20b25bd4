#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/signal/Subscription.h"
#include "engine/ui/Text.h"
#include "game/economy/BuyableObject.h"

namespace game {

// One shop row for a mine: its two fixed prices, and a look for not yet purchased that gives
// way to one for purchased. It subscribes at creation, before any buyable object's first
// frame, so a mine bought in an earlier run shows as bought from the start.
class MineInShop : public engine::Component {
public:
    // Authored.
    engine::Ref<BuyableObject> mine;
    // Not used by the panel's logic; the scene wires its click.
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Text> donatePrice;
    engine::Ref<engine::GameObject> purchasedGo;
    engine::Ref<engine::GameObject> notPurchasedGo;

    // Buys the mine in the premium currency (donate) or in money.
    void Buy(bool donate);

protected:
    void Awake() override;

private:
    void OnAvailable(bool available);
    void OnPurchased();

    // Kept for the panel's whole life, hidden or not.
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace game
