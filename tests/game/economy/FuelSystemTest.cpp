/*
 * Tests the fuel system, which turns fuel into money second by second while playing and in one
 * step for time away. Tank prepares a store with a chosen profit, fuel amount and tank level, and
 * starts the site from it. The tests then advance the world, fill or upgrade the tank, and compare
 * fuel, money, stored values and announcements. Scheduled reminders are checked too, since they
 * depend on how long the fuel lasts at the current combined profit.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "tests/game/economy/EconomyFixture.h"

using namespace economy_test;

namespace {

constexpr std::int64_t kTicksPerSecond = engine::Clock::kTicksPerSecond;

// A site whose combined profit is `profit` from the first frame on: the excavator at level 1
// earns twice its start profit, so `profit` is even. The tank holds `fuel` when the game starts.
struct Tank {
    Site site;
    Journal journal;

    // The frame runs only after the watcher is attached, so the journal also holds the first burn.
    // That frame already consumes one second: fuel "1000" at profit 10 leaves 990.
    Tank(std::int64_t profit, const std::string& fuel, int tankLevel = 0,
         bool runFirstFrame = true) {
        // Level 1 earns start * 1 * 2, so a profit of 10 needs a start profit of 5.
        site.excavatorProfit = std::to_string(profit / 2);
        TestWorld::Process process;
        process.store->SetString("Mine1_Purchased", "TRUE");
        // For a profit of 0 the excavator stays unowned, so nothing on the site earns.
        if (profit > 0) process.store->SetInt("Excavator_LVL", 1);
        process.store->SetString("FUEL", fuel);
        process.store->SetInt("FUEL_LVL", tankLevel);
        site.Build(process, /*runFirstFrame=*/false);
        Watch(*site.fuel, journal);
        if (runFirstFrame) site.world->Frame();
    }
    TestWorld& world() { return *site.world; }
    game::FuelSystem& fuel() { return *site.fuel; }
    // A missing key reads as "none", which cannot be mistaken for an amount.
    std::string StoredFuel() { return world().store().GetString("FUEL", "none"); }
};

bool HasErrors(const engine::Log& log) {
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) return true;
    return false;
}

}  // namespace

TEST(FuelSystem, EverySecondBurnsTheCombinedProfitIntoMoneyUntilTheTankRunsDry) {
    // The first frame is held back so that the money listener below sees the very first burn.
    Tank tank(100, "250", 0, /*runFirstFrame=*/false);
    // The money is credited while the tank still holds its earlier fuel in the store.
    tank.site.money->onCurencyChanged.Add(
        engine::Delegate<const BigInteger&>::FromCallable([&](const BigInteger& amount) {
            tank.journal.Add("money " + amount.ToString() + " with stored fuel " +
                             tank.StoredFuel());
        }));
    // A second burns the smaller of the fuel and the profit: 250 falls to 150, then 50, and the
    // last second pays only the remaining 50. "empty" is announced once, and later seconds neither
    // credit nor announce anything.
    const struct {
        const char* step;
        const char* fuel;
        Entries announced;
    } steps[] = {
        {"first frame", "150", {"money 100100 with stored fuel 250", "data", "data"}},
        // The status sent a second after the first frame comes after that second's burn.
        {"second 1", "50", {"money 100200 with stored fuel 150", "data", "filled"}},
        {"second 2", "0", {"money 100250 with stored fuel 50", "data", "empty"}},
        {"second 3", "0", {}},
        {"second 4", "0", {}},
    };
    for (const auto& s : steps) {
        tank.journal.Clear();
        if (std::string(s.step) == "first frame") {
            tank.world().Frame();
        } else {
            tank.world().Seconds(1);
        }
        EXPECT_EQ(tank.fuel().GetFuel().ToString(), s.fuel) << s.step;
        EXPECT_EQ(tank.StoredFuel(), s.fuel) << s.step;
        EXPECT_EQ(tank.journal.entries, s.announced) << s.step;
    }
    EXPECT_EQ(tank.site.Money(), 100250);
}

TEST(FuelSystem, AMoneyListenerThatThrowsDoesNotStopTheSecondsThatFollow) {
    Tank tank(10, "1000");  // 990 after the first frame
    int calls = 0;
    tank.site.money->onCurencyChanged.Add(
        engine::Delegate<const BigInteger&>::FromCallable([&](const BigInteger&) {
            // Only the first call throws. Three calls in total show that the listener stayed
            // subscribed and that the burning went on.
            if (++calls == 1) throw std::runtime_error("the money label is gone");
        }));
    tank.world().Seconds(3);
    EXPECT_EQ(calls, 3);
    // 990 - 3 * 10: the second whose listener threw also used its fuel, and the store agrees.
    EXPECT_EQ(tank.fuel().GetFuel(), 960);
    EXPECT_EQ(tank.StoredFuel(), "960");
    EXPECT_TRUE(tank.world().log().Contains(engine::LogLevel::Error, "the money label is gone"));
}

TEST(FuelSystem, TimeAwayEarnsTheSmallerOfTheFuelAndTheProfitOverTheInterval) {
    // The amount earned is min(fuel, profit * seconds). An hour at 2 would need 7200 but only 1000
    // is there, while 99 seconds at 10 earn 990 and leave 10. No time, negative time or an empty
    // tank earns nothing and announces nothing.
    const struct {
        const char* what;
        std::int64_t profit;
        const char* fuel;  // after the first frame's second
        std::int64_t seconds;
        std::int64_t earned;
        const char* fuelLeft;
        Entries announced;
    } cases[] = {
        {"an hour away runs the tank dry", 2, "1000", 3600, 1000, "0", {"data", "empty"}},
        {"fuel exactly the need", 10, "1000", 100, 1000, "0", {"data", "empty"}},
        {"fuel for longer than the time away", 10, "1000", 99, 990, "10", {"data"}},
        {"a big profit over a long time",
         2000000000,
         "123456789012345678901234567890",
         1000000000,
         2000000000000000000,
         "123456789010345678901234567890",
         {"data"}},
        {"no time away", 10, "1000", 0, 0, "1000", {}},
        {"the clock moved back", 10, "1000", -50, 0, "1000", {}},
        {"the tank was already empty", 10, "0", 100, 0, "0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Adds what the first frame will burn, so that c.fuel is left when the test starts: 1000
        // at profit 10 is stored as 1010. An empty tank burns nothing and needs no addition.
        const BigInteger stored =
            BigInteger::Parse(c.fuel) + (BigInteger::Parse(c.fuel) > 0 ? c.profit : 0);
        Tank tank(c.profit, stored.ToString());
        ASSERT_EQ(tank.fuel().GetFuel().ToString(), c.fuel);
        const BigInteger money = tank.site.Money();
        // Taken after the first frame has saved, so that only the time away could raise it.
        const int writes = tank.world().store().WriteCount();
        tank.journal.Clear();

        // This site has no clock object, so the time away is reported by hand.
        game::TimeOutGame::onTimeOutGame().Invoke(c.seconds);

        EXPECT_EQ(tank.site.Money(), money + c.earned);
        EXPECT_EQ(tank.fuel().GetFuel().ToString(), c.fuelLeft);
        EXPECT_EQ(tank.StoredFuel(), c.fuelLeft);
        EXPECT_EQ(tank.journal.entries, c.announced);
        // With nothing earned the store must stay untouched, not merely hold equal values.
        if (c.announced.empty()) {
            EXPECT_EQ(tank.world().store().WriteCount(), writes);
        }
    }
}

TEST(FuelSystem, ComingBackAfterAnHourPaysTheFuelBurntWhileAway) {
    TestWorld::Process process;
    process.store->SetString("Mine1_Purchased", "TRUE");
    process.store->SetInt("Excavator_LVL", 1);  // profit 2 a second
    Site first;
    first.excavatorProfit = "1";
    first.withTimeOutGame = true;
    first.Build(process);
    first.world->Frames(200);  // the clock has stored when the game last ran
    const BigInteger fuelLeft = first.fuel->GetFuel();
    const BigInteger moneyLeft = first.Money();
    EXPECT_GT(fuelLeft, 900);
    // Taken before the first world is destroyed, so that the second site continues from the same
    // store.
    const TestWorld::Process shared = first.world->shared();
    first.world.reset();

    Site second;
    // Authored values belong to the Site, so the second one needs the same profit as the first to
    // continue the same game.
    second.excavatorProfit = "1";
    second.withTimeOutGame = true;
    // The first frame waits until the watcher is attached and the hour has passed.
    second.Build(shared, /*runFirstFrame=*/false);
    Journal journal;
    Watch(*second.fuel, journal);
    second.world->Away(3600);
    second.world->Frames(100);  // the clock reports the time away a second after the start

    // An hour at 2 needs 7200 and the tank holds less than that, so it must run dry. The sum below
    // holds however the fuel is split between ordinary seconds and the time away.
    EXPECT_EQ(second.fuel->GetFuel(), 0);
    EXPECT_EQ(second.Money(), moneyLeft + fuelLeft) << "every unit of fuel became money";
    EXPECT_EQ(journal.Count("empty"), 1u);
}

TEST(FuelSystem, WithNoProfitEverySecondCreditsZeroAndNoReminderIsScheduled) {
    Tank tank(0, "500");
    Journal money;
    tank.site.money->onCurencyChanged.Add(engine::Delegate<const BigInteger&>::FromCallable(
        [&](const BigInteger& amount) { money.Add(amount.ToString()); }));
    tank.journal.Clear();
    tank.world().Seconds(3);
    // A tank with fuel but no profit still credits 0 and announces it, unlike an empty tank, which
    // stays silent.
    EXPECT_EQ(money.entries, (Entries{"100000", "100000", "100000"}));
    EXPECT_EQ(tank.world().store().GetString("Currency_Money"), "100000");
    EXPECT_EQ(tank.fuel().GetFuel(), 500);
    EXPECT_EQ(tank.journal.Count("data"), 3u);

    // The reminder time is fuel divided by profit, which has no value at 0. The fill must
    // therefore schedule nothing and log no error.
    tank.fuel().Fill(false);
    EXPECT_TRUE(tank.world().notifications().pending.empty());
    EXPECT_FALSE(HasErrors(tank.world().log()));
}

TEST(FuelSystem, TankSizeAndUpgradePriceGrowByThirteenTenthsPerLevel) {
    // Both follow start * 1.3^level with the remainder dropped: at level 3 the price is 500 *
    // 2.197 = 1098.5, so 1098. Level -1 counts as 0 for the sizes, although the field keeps its
    // value.
    const struct {
        int level;
        std::int64_t tankSize, upgradePrice;
    } cases[] = {{-1, 1000, 500}, {0, 1000, 500}, {1, 1300, 650}, {2, 1690, 845}, {3, 2197, 1098}};
    for (const auto& c : cases) {
        Tank tank(10, "0", c.level, /*runFirstFrame=*/false);
        EXPECT_EQ(tank.fuel().level, c.level);
        EXPECT_EQ(tank.fuel().GetTankSize(), c.tankSize) << c.level;
        EXPECT_EQ(tank.fuel().GetUpgradePrice(), c.upgradePrice) << c.level;
    }
}

TEST(FuelSystem, AFreeFillOfAnEmptyTankAtLevelTwoFillsItToSizeAndSchedulesTheReminder) {
    Tank tank(10, "0", 2);
    tank.journal.Clear();
    tank.world().analytics().log.clear();
    // The result is no sign of success here: it is false although the tank is filled and saved.
    EXPECT_FALSE(tank.fuel().Fill(false));
    EXPECT_EQ(tank.fuel().GetFuel(), 1690);
    EXPECT_EQ(tank.StoredFuel(), "1690");
    EXPECT_EQ(tank.journal.entries, (Entries{"data", "filled"}));
    EXPECT_EQ(tank.world().analytics().log, (Entries{"design Fuel_Filled_FREE"}));
    const auto& pending = tank.world().notifications().pending;
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "\u2757\u26A0\u2757");
    EXPECT_EQ(pending[0].text, "\U0001F6AB\u26FD\U0001F6AB");
    // 1690 fuel at 10 a second lasts 169 seconds, counted from the clock's current time.
    EXPECT_EQ(pending[0].fireTimeTicks, tank.world().clock().NowTicks() + 169 * kTicksPerSecond);

    // A paid fill, wired in a scene, reports itself as such.
    tank.world().analytics().log.clear();
    tank.fuel().CompleteFill(false);
    EXPECT_EQ(tank.world().analytics().log, (Entries{"design Fuel_Filled"}));
}

TEST(FuelSystem, TheReminderIsScheduledOnlyWhenTheFuelLastsMoreThanFiveSeconds) {
    // 50 fuel at 10 lasts exactly 5 seconds and schedules nothing, while 51 lasts 5.1 and does.
    // The time is cut to whole seconds, so 1009 gives 100 and not 100.9.
    const struct {
        std::int32_t tankSize;
        std::int64_t profit;
        std::int64_t inSeconds;  // 0: nothing scheduled
    } cases[] = {{50, 10, 0}, {51, 10, 5}, {1000, 10, 100}, {1009, 10, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE("fuel " + std::to_string(c.tankSize) + ", profit " + std::to_string(c.profit));
        Tank tank(c.profit, "0");
        // At level 0 the tank size equals this field, so changing it after the build sets how much
        // Fill puts in.
        tank.fuel().startTankSize = c.tankSize;
        tank.fuel().Fill(false);
        const auto& pending = tank.world().notifications().pending;
        if (c.inSeconds == 0) {
            EXPECT_TRUE(pending.empty());
        } else {
            ASSERT_EQ(pending.size(), 1u);
            EXPECT_EQ(pending[0].fireTimeTicks,
                      tank.world().clock().NowTicks() + c.inSeconds * kTicksPerSecond);
        }
    }
}

TEST(FuelSystem, AReminderThatNoLongerAppliesIsLeftInPlace) {
    Tank tank(10, "0");
    tank.fuel().Fill(false);  // 1000 fuel at 10 a second
    auto& notifications = tank.world().notifications();
    ASSERT_EQ(notifications.pending.size(), 1u);
    // Counted after the fill, so only a cancel caused by the dumper purchase would show up.
    const int cancels = notifications.cancelCount;
    const std::int64_t fireTime = notifications.pending[0].fireTimeTicks;

    // The dumper raises the profit to 210: the tank now lasts less than five seconds.
    ASSERT_TRUE(tank.site.dumper->Upgrade(false));
    // The dumper adds 100 * 1 * 2 = 200 to the excavator's 10. 1000 / 210 is about 4.8 seconds,
    // too short for a new reminder, yet the old one keeps its time and is not cancelled.
    EXPECT_EQ(tank.fuel().GetAllEquipmentsProfit(), 210);
    ASSERT_EQ(notifications.pending.size(), 1u);
    EXPECT_EQ(notifications.pending[0].fireTimeTicks, fireTime);
    EXPECT_EQ(notifications.cancelCount, cancels);
}

TEST(FuelSystem, AReminderTooFarAwayToScheduleIsSkippedQuietly) {
    // At 10 a second the first amount lasts 10^29 seconds, far beyond 64 bits. The second lasts 9
    // * 10^18, just under the limit of about 9.22 * 10^18, so it gets past a check of the seconds
    // alone and must be stopped when the date is formed.
    const struct {
        const char* what;
        const char* fuel;
    } cases[] = {
        {"more seconds than 64 bits hold", "1000000000000000000000000000000"},
        {"seconds that fit but no date can name", "90000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tank tank(10, c.fuel);  // the first frame sums the profit and tries to schedule
        EXPECT_TRUE(tank.world().notifications().pending.empty());
        EXPECT_FALSE(HasErrors(tank.world().log()));
        EXPECT_EQ(tank.fuel().GetFuel(), BigInteger::Parse(c.fuel) - 10) << "the tank still burns";
    }
}

TEST(FuelSystem, UpgradesCostTheLevelPriceInMoneyOrTheFlatPremiumPriceAndAddNoFuel) {
    Tank tank(10, "300");
    tank.journal.Clear();
    tank.world().analytics().log.clear();
    // Setting the field directly neither saves nor announces, so it leaves no trace in the
    // journal.
    tank.site.money->currencyCount = 2000;
    // Money pays the price of the current level, 500 and then 650. The premium price stays at 7
    // gems however high the level is.
    const struct {
        bool donate;
        std::int64_t money, gems;
        int level;
    } steps[] = {{false, 2000 - 500, 100, 1},
                 {false, 2000 - 500 - 650, 100, 2},
                 {true, 2000 - 500 - 650, 100 - 7, 3},
                 {true, 2000 - 500 - 650, 100 - 14, 4}};
    for (const auto& s : steps) {
        tank.fuel().Upgrade(s.donate);
        EXPECT_EQ(tank.site.Money(), s.money) << "to level " << s.level;
        EXPECT_EQ(tank.site.Gems(), s.gems) << "to level " << s.level;
        EXPECT_EQ(tank.fuel().level, s.level);
        EXPECT_EQ(tank.world().store().GetInt("FUEL_LVL", -1), s.level);
    }
    // 300 minus the first frame's 10: a larger tank does not come with more fuel.
    EXPECT_EQ(tank.fuel().GetFuel(), 290);
    EXPECT_EQ(tank.journal.entries, Entries(4, "data"));
    EXPECT_EQ(tank.world().analytics().log, Entries(4, "design Fuel_TankUpgraded"));
}

TEST(FuelSystem, AnUpgradeTheCurrencyCannotPayOrALevelThatCannotGrowChangesNothing) {
    // The first row is one below both prices, 500 money and 7 gems. In the second row 100 gems
    // would cover the premium price, so that refusal must come from the level, which cannot be
    // raised without overflowing, and must happen before paying.
    const struct {
        const char* what;
        int level;
        std::int64_t money, gems;
    } cases[] = {
        {"one short in either currency", 0, 499, 6},
        {"the highest countable level", std::numeric_limits<std::int32_t>::max(), 100000, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tank tank(10, "300", c.level);
        tank.site.money->currencyCount = c.money;
        tank.site.gems->currencyCount = c.gems;
        // Counted after the setup, so both attempts together must not write even once.
        const int writes = tank.world().store().WriteCount();
        tank.journal.Clear();
        tank.fuel().Upgrade(false);
        tank.fuel().Upgrade(true);
        EXPECT_EQ(tank.fuel().level, c.level);
        EXPECT_EQ(tank.site.Money(), c.money);
        EXPECT_EQ(tank.site.Gems(), c.gems);
        EXPECT_EQ(tank.world().store().WriteCount(), writes);
        EXPECT_TRUE(tank.journal.entries.empty());
    }
}

TEST(FuelSystem, LoadsTheStoredFuelOrStartsFromTheAuthoredFuel) {
    // The authored 1000 is used only when the key is missing. Spaces around the number are
    // ignored, but "7 7" is no number and loads as 0.
    const struct {
        const char* stored;  // nullptr: no key
        const char* fuel;
    } cases[] = {{nullptr, "1000"}, {"77", "77"}, {" 77 ", "77"}, {"7 7", "0"}, {"", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        TestWorld::Process process;
        if (c.stored) process.store->SetString("FUEL", c.stored);
        Site site;
        site.Build(process, /*runFirstFrame=*/false);
        EXPECT_EQ(site.fuel->GetFuel().ToString(), c.fuel);
        // No level was stored, so the tank starts at 0 whatever the fuel text was.
        EXPECT_EQ(site.fuel->level, 0);
    }
}
