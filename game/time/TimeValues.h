#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The numbers the timed components keep in the save store and count with. Stored values are
// only ever written by those components, but a damaged one must read as "absent", never as a
// half-read number, and no count may overflow whatever the store or the clock says.

// Strict decimal: blanks around, one leading sign, digits, and it must fit 64 bits.
std::optional<std::int64_t> ParseSavedInt64(std::string_view text);

// The text ParseSavedInt64 reads back, as std::to_string writes it, kept on the stack: a tick
// count's 18 digits would otherwise cost a heap string at every per-second save.
class SavedInt64Text {
public:
    explicit SavedInt64Text(std::int64_t value);
    std::string_view view() const { return {digits, length}; }

private:
    char digits[24];
    std::size_t length = 0;
};

// a - b, pinned to the 64-bit range instead of wrapping.
std::int64_t SubtractClamped(std::int64_t a, std::int64_t b);

// Whole seconds from one tick count to another, truncated toward zero. Exact for any pair of
// 64-bit tick counts: the difference itself may not fit 64 bits, its seconds always do.
std::int64_t WholeSecondsBetween(std::int64_t fromTicks, std::int64_t toTicks);

}  // namespace game
