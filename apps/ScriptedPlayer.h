#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {
class BuyableObject;
class Currency;
class Equipment;
}  // namespace game

namespace apps {

// A simple player for headless runs: taps the cheapest piece it owns, buys whatever it can
// afford (cheapest first), and fills the tank when it is empty.
class ScriptedPlayer : public engine::Component {
public:
    double tapsPerSecond = 2;
    // What it may buy and tap: every mine and piece, in the order they unlock each other, as
    // the scene's builder handed them over (apps::Buyables).
    std::vector<game::BuyableObject*> buyables;

    struct Purchase {
        double atSecond;
        std::string what;
        std::string price;
    };
    std::vector<Purchase> purchases;
    std::uint64_t taps = 0;
    std::uint64_t bonusTaps = 0;
    std::uint64_t fills = 0;
    std::uint64_t tankUpgrades = 0;

    // The longest stretch without a purchase within the first `withinSeconds` of play.
    double LongestWaitBetweenPurchases(double withinSeconds) const;

protected:
    void Start() override;

private:
    engine::Routine Play();
    void Tap();
    void BuyWhatItCan();
    void FillWhenEmpty();

    double startedAt = 0;
    game::Currency* money = nullptr;
    std::vector<game::Equipment*> equipment;
    std::vector<game::BuyableObject*> mines;
};

}  // namespace apps
