#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "game/scenes/SiteRecords.h"

namespace game {
class AudioManager;
class BuyableObject;
class Currency;
class Equipment;
class FuelSystem;
class Haptic;
class MineSlot;
class OneTimeEvent;
class RepeatingEvent;
class Tax;
}  // namespace game

namespace game::scenes {

// Object names tests and the test hook look up; the builders hand over what they made.
inline constexpr const char* kGameSceneName = "Game";
inline constexpr const char* kTapBonusEvent = "X5TapBonus";
inline constexpr const char* kDailyGiftEvent = "DailyGift";

// One mine of the economy: the mine, its slot and its equipment in unlocking order.
struct MineHandles {
    BuyableObject* mine = nullptr;
    MineSlot* slot = nullptr;
    std::vector<Equipment*> equipment;
};

// What BuildGameScene made, for the builders after it and for a program. Empty (no money,
// no mines) when the records were refused.
struct GameHandles {
    // The records the scene was built from; they outlive the scene (GameSiteRecords is
    // static, a test keeps its own).
    const SiteRecords* records = nullptr;
    Currency* money = nullptr;
    Currency* premium = nullptr;
    FuelSystem* fuel = nullptr;
    Tax* tax = nullptr;
    RepeatingEvent* tapBonus = nullptr;
    RepeatingEvent* taxDue = nullptr;
    OneTimeEvent* dailyGift = nullptr;
    Haptic* haptic = nullptr;
    AudioManager* audio = nullptr;
    std::vector<MineHandles> mines;

    bool built() const { return money != nullptr; }
};

// Builds the game scene's economy from the game's records: what a scene editor would hold.
GameHandles BuildGameScene(engine::Scene& scene);
// The same from other records. Records with a problem (CheckRecords) build nothing and log
// one error naming the mine and what it lacks.
GameHandles BuildGameSceneFrom(engine::Scene& scene, const SiteRecords& records);

}  // namespace game::scenes
