/*
 * Tests the random draw and the payment that follows it, without any view. LaunchBonus picks an
 * index into bonusObjects, stores it in bonusObjectCursor and announces the entry's text and
 * currency; PickUpBonus later pays the entry under that cursor. The cursor is thus the state that
 * ties the two calls together, and the tests read it to learn which entry was drawn.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/bonus/RandomBonus.h"
#include "tests/game/bonus/BonusFixture.h"

using engine::LogLevel;
using testing_support::BonusFixture;
using Type = BonusFixture::Type;
using Launch = std::pair<std::string, std::string>;

namespace {

// Every (bonus text, currency name) the bonus announced.
struct LaunchWatch {
    std::vector<Launch> launches;
    void Launched(const std::string& text, const std::string& currency) {
        launches.emplace_back(text, currency);
    }
};

}  // namespace

TEST(RandomBonus, ThreeEntriesAreEachDrawnAboutAThirdOfTheTimeTheLastIncluded) {
    BonusFixture f({.entries = {{false, 10, Type::AddProcent},
                                {false, 500, Type::AddValue},
                                {true, 5, Type::AddValue}},
                    .withView = false});
    LaunchWatch watch;
    f.bonus->onBonusLaunched.Add<&LaunchWatch::Launched>(&watch);
    // An even draw gives each entry about 1000 of the 3000 launches. The limits of 900 and 1110
    // lie roughly four standard deviations away, so chance alone rarely crosses them, while an
    // entry that is left out fails at once.
    constexpr int kLaunches = 3000;
    std::array<int, 3> drawn{};
    for (int i = 0; i < kLaunches; ++i) {
        f.bonus->LaunchBonus();
        ASSERT_GE(f.bonus->bonusObjectCursor, 0);
        ASSERT_LT(f.bonus->bonusObjectCursor, 3);
        ++drawn[static_cast<std::size_t>(f.bonus->bonusObjectCursor)];
        const Launch expected[] = {{"10%", "Money"}, {"500", "Money"}, {"5", "Donate"}};
        // The event is raised inside LaunchBonus, so the newest record must already match the
        // cursor.
        ASSERT_EQ(watch.launches.back(), expected[f.bonus->bonusObjectCursor]);
    }
    EXPECT_EQ(watch.launches.size(), static_cast<std::size_t>(kLaunches));
    for (int count : drawn) {
        EXPECT_GT(count, kLaunches * 0.3);
        EXPECT_LT(count, kLaunches * 0.37);
    }
}

TEST(RandomBonus, WithOneEntryEveryLaunchDrawsIt) {
    BonusFixture f({.entries = {{true, 500, Type::AddValue}}, .withView = false});
    LaunchWatch watch;
    f.bonus->onBonusLaunched.Add<&LaunchWatch::Launched>(&watch);
    for (int i = 0; i < 50; ++i) f.bonus->LaunchBonus();
    EXPECT_EQ(f.bonus->bonusObjectCursor, 0);
    EXPECT_EQ(watch.launches, std::vector<Launch>(50, Launch{"500", "Donate"}));
}

TEST(RandomBonus, ALaunchWithoutListenersStillDraws) {
    BonusFixture f(
        {.entries = {{false, 1, Type::AddValue}, {false, 2, Type::AddValue}}, .withView = false});
    bool drewSecond = false;
    // With an even draw, missing the second entry 40 times in a row has a chance of 1 in 2^40. The
    // loop ends as soon as it comes up.
    for (int i = 0; i < 40 && !drewSecond; ++i) {
        f.bonus->LaunchBonus();
        drewSecond = f.bonus->bonusObjectCursor == 1;
    }
    EXPECT_TRUE(drewSecond);
}

TEST(RandomBonus, PickingUpPaysTheEntryLastLaunchedAsOneSave) {
    BonusFixture f({.entries = {{false, 10, Type::AddProcent}, {true, 500, Type::AddValue}},
                    .money = "12345",
                    .withView = false});
    // The draw cannot be forced, so launching repeats until the wanted entry is under the cursor.
    do f.bonus->LaunchBonus();
    while (f.bonus->bonusObjectCursor != 1);
    // Cleared after the launches, so that the list holds the writes of the pick-up alone.
    f.world->transactions().ClearWrites();
    f.bonus->PickUpBonus();
    EXPECT_EQ(f.Donate(), "500");
    EXPECT_EQ(f.Money(), "12345");
    const auto& writes = f.world->transactions().Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].key, "Currency_Donate");
    EXPECT_GT(writes[0].scope, 0) << "the payment is one save-store transaction";
    EXPECT_EQ(f.world->store().GetString("Currency_Donate"), "500");

    do f.bonus->LaunchBonus();
    while (f.bonus->bonusObjectCursor != 0);
    f.bonus->PickUpBonus();
    // The percentage entry pays 123 times 10 on 12345, which shows that the second pick-up
    // followed the new cursor.
    EXPECT_EQ(f.Money(), "13575");
}

TEST(RandomBonus, WithNoEntriesNothingIsDrawnAnnouncedOrPaidAndTheLogSaysWhy) {
    BonusFixture f({.entries = {}, .money = "1000", .withView = false});
    LaunchWatch watch;
    f.bonus->onBonusLaunched.Add<&LaunchWatch::Launched>(&watch);
    f.bonus->LaunchBonus();
    // With an empty list there is no entry under the cursor, so the pick-up must warn and return
    // instead of indexing.
    f.bonus->PickUpBonus();
    EXPECT_TRUE(watch.launches.empty());
    EXPECT_EQ(f.Money(), "1000");
    EXPECT_TRUE(f.world->log().Contains(LogLevel::Warning, "has no bonus to launch"));
    EXPECT_TRUE(f.world->log().Contains(LogLevel::Warning, "nothing is paid"));
}
