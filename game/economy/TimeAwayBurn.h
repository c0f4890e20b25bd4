#pragma once

#include <cstdint>

#include "engine/bignum/BigInteger.h"

namespace game {

// What the fuel tank did with one report of time away, as it did it: the welcome back shows
// these numbers and nothing it works out again.
struct TimeAwayBurn {
    // The whole seconds the offline clock reported.
    std::int64_t seconds = 0;
    // Taken from the tank, and paid into the money (one unit of money per unit of fuel).
    engine::BigInteger fuelBurnt;
    engine::BigInteger moneyPaid;
    // The tank was empty when the player came back while machines wanted fuel: it ran dry
    // during the time away, or was dry from its start.
    bool tankRanDry = false;
    // How long the machines stood still after the tank ran dry; 0 when it lasted.
    std::int64_t secondsStill = 0;
};

}  // namespace game
