/*
 * Grows a start value by multiplier tenths per level in whole numbers: 100 at level 2 gives 100 x
 * 169 / 100 = 169.
 */
#include "game/economy/LevelScale.h"

namespace game {

engine::BigInteger ScaleByLevel(const engine::BigInteger& start, std::int32_t level,
                                std::int32_t multiplier) {
    engine::BigInteger value = start;
    if (level <= 0) return value;
    value *= engine::BigInteger::Pow(multiplier, level);
    value /= engine::BigInteger::Pow(10, level);
    return value;
}

}  // namespace game
