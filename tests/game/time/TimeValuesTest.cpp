#include "game/time/TimeValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

// The stored text of a count must stay what the store has always held (std::to_string's
// plain decimal) and read back to the same number, across the whole 64-bit range.
TEST(SavedInt64Text, WritesWhatToStringWritesAndReadsBack) {
    const std::int64_t cases[] = {0,
                                  7,
                                  -1,
                                  86400,
                                  638000000000000000,  // a tick count of our time
                                  std::numeric_limits<std::int64_t>::max(),
                                  std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t value : cases) {
        const game::SavedInt64Text text(value);
        EXPECT_EQ(text.view(), std::to_string(value));
        EXPECT_EQ(game::ParseSavedInt64(text.view()), value);
    }
}
