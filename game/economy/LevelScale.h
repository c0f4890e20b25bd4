#pragma once

#include <cstdint>

#include "engine/bignum/BigInteger.h"

namespace game {

// The one rule every level-scaled value follows (equipment prices, the tank's size and its
// upgrade price): start x 13^level / 10^level, multiplied first so the result is exact and the
// remainder dropped once, at the end. A level of 0 or less gives the start value.
engine::BigInteger ScaleByLevel(const engine::BigInteger& start, std::int32_t level,
                                std::int32_t multiplier = 13);

// The highest level an equipment or the tank can have; a stored level above it reads as it,
// and no upgrade goes past it.
//
// No player gets near it. Paid in money, level L costs start x 1.3^L while a piece earns only
// 2 x startProfit x L a second: 1.3^200 is already 6 x 10^22, so with every piece of the site
// at level 200 and taps on top (x 50), even a start price no larger than the start profit
// would take 10^17 seconds, the age of the universe, to pay for the next level; at the cap
// the price has 11,400 digits. Paid in the premium currency a level costs one flat price, so
// the cap would also take 100,000 premium purchases of one piece, a day and more of nothing
// but tapping its buy button.
//
// The cap keeps a damaged save cheap: the price at the cap takes about 7 ms to compute,
// where a stored 2^31 - 1 would take minutes and gigabytes.
inline constexpr std::int32_t kLevelCap = 100'000;

}  // namespace game
