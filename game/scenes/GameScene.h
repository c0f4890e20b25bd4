#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/economy/EquipmentType.h"

namespace game::scenes {

// One piece of equipment as the scene editor holds it. Amounts are decimal texts.
struct EquipmentRow {
    std::string name;
    EquipmentType type;
    std::string startPrice;
    std::string startProfit;
    std::string donatePrice;
};

// One mine and its equipment, in the order they unlock each other.
struct MineTable {
    std::string name;
    std::string price;
    std::string donatePrice;
    std::vector<EquipmentRow> equipment;
};

// The authored values of the site, the currencies, the tank and the events.
struct SiteTables {
    std::string moneyName = "Money";
    std::string moneyStart;
    std::string premiumName = "Gems";
    std::string premiumStart;
    std::vector<MineTable> mines;
    int startFuel = 0;
    int startTankSize = 0;
    int startUpgradePrice = 0;
    int donateUpgradePrice = 0;
    int taxProcent = 0;
    int taxPayDonate = 0;
};

const SiteTables& GameSiteTables();

// Object names other code and tests look up.
inline constexpr const char* kGameSceneName = "Game";
inline constexpr const char* kTapBonusEvent = "X5TapBonus";
inline constexpr const char* kDailyGiftEvent = "DailyGift";

// Builds the game scene from the tables: what a scene editor would hold for the economy.
void BuildGameScene(engine::Scene& scene);

}  // namespace game::scenes
