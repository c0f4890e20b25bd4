#pragma once

#include <cstdint>
#include <vector>

#include "engine/bignum/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"
#include "engine/signal/Subscription.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Equipment.h"
#include "game/ui/shop/IconSprite.h"

namespace game {

// One shop row for a piece of equipment: its level, profit and two prices, redrawn from the
// equipment's own announcements. It hides itself while the equipment cannot be bought yet and
// stays subscribed, so it comes back when the predecessor is bought.
class EquipmentInShop : public engine::Component {
public:
    static constexpr int kIconCount = 11;

    // Authored.
    engine::Ref<Equipment> equipment;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> profit;
    // Not used by the panel's logic; the scene wires its click.
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::Text> priceText;
    // Always repeats priceText.
    engine::Ref<engine::Text> priceText2;
    engine::Ref<engine::Text> donatePrice;
    // Visible only once the equipment is purchased.
    engine::Ref<engine::GameObject> mapMarkerButton;
    engine::Ref<engine::Image> equipmentIconImage;
    // One per EquipmentType, by its number.
    std::vector<IconSprite> equipmentIcons;
    // Every time the panel learns the equipment is purchased, refreshes included.
    engine::EditorEvent<> onPurchased;

    // Buys the next level in the premium currency (donate) or in money.
    void Buy(bool donate);
    void ShowInWorld();

protected:
    void Start() override;

private:
    void OnProfitDataChanged(const engine::BigInteger& value);
    void OnPriceDataChanged(const engine::BigInteger& price);
    void OnLevelDataChanged(std::int32_t value);
    void OnAvailable(bool available);
    void Purchased();
    void ShowKindIcon();

    // Kept for the panel's whole life: a hidden panel must still hear it became available.
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace game
