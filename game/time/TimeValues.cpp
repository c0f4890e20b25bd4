#include "game/time/TimeValues.h"

#include <charconv>
#include <limits>

#include "engine/bignum/BigInteger.h"
#include "engine/platform/Clock.h"

namespace game {

SavedInt64Text::SavedInt64Text(std::int64_t value) {
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    length = static_cast<std::size_t>(written.ptr - digits);
}

std::optional<std::int64_t> ParseSavedInt64(std::string_view text) {
    engine::BigInteger value;
    if (!engine::BigInteger::TryParse(text, value) || !value.FitsInt64()) return std::nullopt;
    return value.ToInt64();
}

std::int64_t SubtractClamped(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    if (b > 0 && a < lowest + b) return lowest;
    if (b < 0 && a > highest + b) return highest;
    return a - b;
}

std::int64_t WholeSecondsBetween(std::int64_t fromTicks, std::int64_t toTicks) {
    constexpr std::int64_t perSecond = engine::Clock::kTicksPerSecond;
    // Split both into seconds and leftover ticks so nothing is ever subtracted at full width;
    // then move the leftover to the sign of the whole difference so truncation is toward zero.
    std::int64_t seconds = toTicks / perSecond - fromTicks / perSecond;
    std::int64_t ticks = toTicks % perSecond - fromTicks % perSecond;
    seconds += ticks / perSecond;
    ticks %= perSecond;
    if (seconds > 0 && ticks < 0) --seconds;
    if (seconds < 0 && ticks > 0) ++seconds;
    return seconds;
}

}  // namespace game
