#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/DailyGift.h"
#include "game/economy/EquipmentType.h"
#include "game/world/SiteLayout.h"
#include "game/world/SiteModels.h"

namespace game::scenes {

// One piece of equipment: its economy (amounts are decimal texts) and where it stands in its
// mine.
struct EquipmentRecord {
    std::string name;
    EquipmentType type;
    std::string startPrice;
    std::string startProfit;
    std::string donatePrice;
    std::optional<SlotPose> pose;
};

// Everything that makes one mine, read by every builder: the economy's row and its equipment
// in the order they unlock each other, the ground, the camp and what a tap on it pays.
struct MineRecord {
    std::string name;
    std::string price;
    std::string donatePrice;
    std::vector<EquipmentRecord> equipment;
    std::optional<MineGround> ground;
    std::optional<SlotPose> camp;
    int campVariant = -1;  // 0 to SiteModels::kCampVariants - 1
    int campProfit = 0;    // per tap, before the doubling
};

// The authored values of the site, the currencies, the tank and the tax.
struct SiteRecords {
    std::string moneyName = "Money";
    std::string moneyStart;
    std::string premiumName = "Gems";
    std::string premiumStart;
    std::vector<MineRecord> mines;
    int startFuel = 0;
    int startTankSize = 0;
    int startUpgradePrice = 0;
    int donateUpgradePrice = 0;
    int taxProcent = 0;
    int taxPayDonate = 0;
    // The daily gifts, one after another, then from the first again.
    std::vector<GiftRecord> dailyGifts;
};

// The game's site (game/scenes/SiteRecords.cpp).
const SiteRecords& GameSiteRecords();

// What is missing or wrong in the records, as one line naming the mine and the field; empty
// when every mine is complete. The scene builders refuse records with a problem.
std::string CheckRecords(const SiteRecords& records);

}  // namespace game::scenes

namespace game {

// How many mines the game has: a program's mine numbers run from 1 to this.
std::size_t MineCount();

}  // namespace game
