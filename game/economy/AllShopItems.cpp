#include "game/economy/AllShopItems.h"

#include "engine/app/Application.h"
#include "game/economy/BuyableObject.h"

namespace game {

void AllShopItems::Start() {
    buyableObjects.clear();
    for (BuyableObject* object : application().FindObjectsOfType<BuyableObject>())
        buyableObjects.emplace_back(object);
    StartCoroutine(StartAfterSecond());
}

// Despite the name it waits only for the end of the first frame.
engine::Routine AllShopItems::StartAfterSecond() {
    co_await engine::WaitForEndOfFrame();
    UpdateSubscribersData();
}

void AllShopItems::UpdateSubscribersData() {
    for (const engine::Ref<BuyableObject>& object : buyableObjects)
        if (BuyableObject* live = object.get()) live->UpdateSubscribersData();
}

}  // namespace game
