#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"
#include "engine/signal/Subscription.h"
#include "game/economy/Equipment.h"
#include "game/economy/EquipmentType.h"

namespace game {

// The world side of one piece of equipment: a tap pays its profit (five times during
// "X5TapBonus"), shows "$ " and the amount at the finger, makes the camera follow the machine
// unless it is anchored, and answers with a light haptic and "EquipmentTap". It also passes on
// the purchase and the tank's empty/filled status to the scene's wiring (the machine's moving
// parts), and sends the camera to the machine when the shop asks.
//
// The equipment reports itself purchased on load and after every upgrade; the first report
// subscribes the tank handlers, once, so each tank event reaches the machine once however
// many upgrades it has had. Every subscription is a member: none outlives this object.
class EquipmentInWorld : public engine::Component {
public:
    static constexpr std::int32_t kBonusMultiplier = 5;
    static constexpr const char* kMessagePrefix = "$ ";
    static constexpr engine::Color kMessageColor{1, 1, 1, 1};
    static constexpr engine::Color kBonusMessageColor{1, 0, 0, 1};

    // Set by the mine slot at creation.
    engine::Ref<Equipment> equipment;
    // Authored.
    engine::EditorEvent<> onPurchased;
    engine::EditorEvent<> onNotPurchased;  // once at launch, before the purchase state
    engine::EditorEvent<> onFuelTankFilled;
    engine::EditorEvent<> onFuelTankEmpty;
    engine::Ref<engine::GameObject> markerObject;  // where the camera goes; unset: this object
    bool dynamicMarker = false;                    // the marker moves with the machine
    EquipmentType equipmentType = EquipmentType::Excavator;

    // One paying tap, as one save transaction. Ignored while the camera scrolls.
    void TapToMakeMoney();
    // Wires this object to its equipment; the mine slot calls it at creation.
    void Launch();
    void SetEquipment(Equipment* value) { equipment = value; }

    void ShowInWorld();
    void OnPurchased();
    void OnTankEmpty() { onFuelTankEmpty.Invoke(); }
    void OnTankFilled() { onFuelTankFilled.Invoke(); }

    // How many tank handler pairs are live: 1 once the equipment is purchased, else 0.
    std::size_t TankHandlerPairs() const { return tankSubscribed ? 1 : 0; }

protected:
    // The steps of a tap that only read or show; each is one call to the service it names.
    virtual bool IsScrolling() const;
    virtual bool IsTapBonusRunning() const;
    virtual void ShowTapMessage(const std::string& text, engine::Color color) const;

private:
    engine::GameObject* Marker() { return markerObject ? markerObject.get() : &gameObject(); }

    engine::Subscription purchasedSubscription;
    engine::Subscription showSubscription;
    engine::Subscription tankFilled;
    engine::Subscription tankEmpty;
    bool tankSubscribed = false;
};

}  // namespace game
