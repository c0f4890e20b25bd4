#include "game/core/SuffixedKey.h"

#include <gtest/gtest.h>

#include <string>

// The key follows the name it is asked for, including a rename to a name that shares the
// old key's text or length, and is not rebuilt while the name stays.
TEST(SuffixedKey, FollowsTheNameAndKeepsTheKeyWhileTheNameStays) {
    const game::SuffixedKey key("_TimeLeft");
    const char* const names[] = {"",   "X5TapBonus",          "X5TapBonus", "X5TapBonuz",
                                 "X5", "X5TapBonus_TimeLeft", "X5TapBonus"};
    for (const char* name : names) EXPECT_EQ(key.For(name), std::string(name) + "_TimeLeft");
    const std::string& first = key.For("Gift");
    const char* storage = first.data();
    EXPECT_EQ(&key.For("Gift"), &first);
    EXPECT_EQ(key.For("Gift").data(), storage);
}
