#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/bignum/BigInteger.h"

namespace game {

// The texts every amount and the fuel timer are shown with. Separators are fixed characters,
// not the device's regional ones. Digits that a text leaves out are dropped, never rounded:
// a price must not read higher than it is.
class ConvertBigIntToString {
public:
    // 4 to 6 leading digits with one "," after the first group, then the magnitude suffix:
    // 1234567 gives "1,234K". Below 1000 the plain number.
    static std::string ToLongString(const engine::BigInteger& bigInt);
    // 1 to 3 leading digits (one decimal when the first group is a single digit), then the
    // suffix: 1234567 gives "1.2M".
    static std::string ToShortString(const engine::BigInteger& bigInt);
    // The suffix for a number of left-out thousands: K, M, B, T, then "aa" to "zz"; empty
    // outside 1..30, so a value past "zz" shows without a suffix.
    static std::string_view GetStringSign(int signStages);
    // "(1 d 01 h 01 m 01 s )": parts of zero are left out except the seconds, and the text
    // always ends with a blank before ")". A negative duration reads "(-01 m 05 s )".
    static std::string ConvertSecondsToDMHS(std::int64_t seconds);
};

}  // namespace game
