#pragma once

#include <string>

#include "game/core/Singleton.h"

namespace game {

// The one place that talks to the analytics and the app-events services. A failing service
// never disturbs the game: every error while sending is caught and dropped.
class MyAnalytics : public Singleton<MyAnalytics> {
public:
    // One progression event ("Mine" + mine, "Equipment" + equipment, "Level" + level) and one
    // app event "Progress" for a completed purchase or upgrade.
    void EquipmentBuy(int mineNumber, int equipmentNumber, int buyingTime);
    void FuelFilled();
    void FuelUpgrade();
    void SimpleEvent(const std::string& eventName);

protected:
    void Awake() override;

private:
    void AppEventsInitialize();
    void InitCallback();
    void OnHideGame(bool isGameShown);
};

}  // namespace game
