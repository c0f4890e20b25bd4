/*
 * Checks how a piece of equipment is priced, bought, loaded and paid out, mostly on the small site
 * of the fixture. The usual path is to prepare a store, build the site, attach a journal, call
 * Upgrade, then compare balances, stored level and announcements. The numbers follow from the
 * authored start price 100 and start profit 5 of the excavator. Journals are attached after the
 * build, so they show only what the tested call caused.
 */
#include <gtest/gtest.h>

#include "game/economy/LevelScale.h"
#include "tests/game/economy/EconomyFixture.h"

using namespace economy_test;

namespace {

// Marks the first mine as bought, so the excavator's predecessor is owned and its upgrades are not
// blocked. A level of 0 writes no key at all, which is the state of a piece never bought.
TestWorld::Process WithMineAndLevel(int excavatorLevel) {
    TestWorld::Process process;
    process.store->SetString("Mine1_Purchased", "TRUE");
    if (excavatorLevel > 0) process.store->SetInt("Excavator_LVL", excavatorLevel);
    return process;
}

}  // namespace

// The price is the start price times 13 to the level, divided once by 10 to the level. For 7 at
// level 5 that is 25.99, so 25. Doubling the start price need not double the result: 100 at level
// 10 gives 1378, but 200 gives 2757, because the fraction is dropped after the multiplication. A
// level below 0 costs the start price, and a start price that is no number counts as 0.
TEST(Equipment, EachLevelCostsThirteenTenthsOfTheLastWithTheRemainderDroppedOnceAtTheEnd) {
    const struct {
        const char* startPrice;
        std::int32_t level;
        const char* price;
    } cases[] = {
        {"100", -1, "100"},
        {"100", 0, "100"},
        {"100", 1, "130"},
        {"100", 2, "169"},
        {"100", 3, "219"},
        {"100", 4, "285"},
        {"100", 5, "371"},
        {"100", 10, "1378"},
        {"200", 10, "2757"},
        // Rounding down at every step would give 1 and 23.
        {"1", 3, "2"},
        {"7", 5, "25"},
        {"oops", 4, "0"},
        {"123456789012345678901234567890", 1, "160493825716049382571604938257"},
    };
    Site site;
    site.Build();
    for (const auto& c : cases) {
        site.excavator->startPrice = c.startPrice;
        EXPECT_EQ(site.excavator->GetPriceByLevel(c.level).ToString(), c.price)
            << c.startPrice << " at level " << c.level;
    }
    // The kept price of the next level follows a level or a start price written directly.
    for (const auto& c : cases) {
        // The fields are written without any call that announces a change, so the kept price has
        // to notice by itself. Neighbouring cases cover each field alone: from 100 at level 5 to
        // level 10 only the level changes, then from 100 to 200 only the start price.
        site.excavator->startPrice = c.startPrice;
        site.excavator->level = c.level;
        EXPECT_EQ(site.excavator->CurrentPrice().ToString(), c.price)
            << c.startPrice << " at level " << c.level;
        EXPECT_EQ(site.excavator->GetPriceByLevel(c.level).ToString(), c.price);
    }
}

// With the authored start profit of 5, level 10 earns 5 * 10 * 2 = 100, and an unbought piece at
// level 0 earns nothing.
TEST(Equipment, ProfitIsTheStartProfitTimesTheLevelTimesTwo) {
    const struct {
        std::int32_t level;
        std::int64_t profit;
    } cases[] = {{0, 0}, {1, 10}, {2, 20}, {10, 100}};
    Site site;
    site.Build();
    for (const auto& c : cases)
        EXPECT_EQ(site.excavator->GetProfitByLevel(c.level), c.profit) << c.level;
}

// Fixes the whole order of announcements, since listeners may depend on it. The first purchase
// opens with an extra purchase announcement and closes with the first-time event; the second
// upgrade has neither. The announced price is that of the next level, while the announced profit
// belongs to the level just bought.
TEST(Equipment, TheFirstPurchaseSavesLevelOneAndAnnouncesThePurchaseTwice) {
    Site site;
    TestWorld& world = site.Build(WithMineAndLevel(0));
    Journal journal;
    Watch(*site.excavator, journal);
    Watch(*site.fuel, journal);
    // Drops what building the site logged, so the comparison below sees this purchase alone.
    world.analytics().log.clear();

    EXPECT_TRUE(site.excavator->Upgrade(false));
    EXPECT_EQ(site.Money(), 100000 - 100);
    EXPECT_EQ(world.store().GetInt("Excavator_LVL", -1), 1);
    EXPECT_TRUE(site.excavator->IsPurchased());
    EXPECT_EQ(site.fuel->GetAllEquipmentsProfit(), 10);
    EXPECT_EQ(journal.entries, (Entries{
                                   "Excavator purchased",
                                   "Excavator purchased editor",
                                   "Excavator upgraded",
                                   "Excavator price 130",
                                   "Excavator profit 10",
                                   "Excavator level 1",
                                   "Excavator available true",
                                   "Excavator purchased",
                                   "Excavator purchased editor",
                                   "filled",
                                   "Excavator first time",
                               }));
    EXPECT_EQ(world.analytics().log, (Entries{"progression Complete Mine1 Equipment1 Level1"}));

    journal.Clear();
    world.analytics().log.clear();
    EXPECT_TRUE(site.excavator->Upgrade(false));
    // The second upgrade costs the 130 that the first one announced.
    EXPECT_EQ(site.Money(), 100000 - 100 - 130);
    EXPECT_EQ(world.store().GetInt("Excavator_LVL", -1), 2);
    EXPECT_EQ(journal.entries, (Entries{
                                   "Excavator upgraded",
                                   "Excavator price 169",
                                   "Excavator profit 20",
                                   "Excavator level 2",
                                   "Excavator available true",
                                   "Excavator purchased",
                                   "Excavator purchased editor",
                                   "filled",
                               }));
    EXPECT_EQ(world.analytics().log, (Entries{"progression Complete Mine1 Equipment1 Level2"}));
}

// The dumper listens to its predecessor, so the excavator's two purchase announcements each reach
// it as an availability change. Before that its own upgrade is refused.
TEST(Equipment, TheFirstPurchaseMakesTheNextPieceAvailable) {
    Site site;
    site.Build(WithMineAndLevel(0));
    Journal journal;
    Watch(*site.dumper, journal);
    EXPECT_FALSE(site.dumper->Upgrade(false));
    EXPECT_TRUE(site.excavator->Upgrade(false));
    EXPECT_EQ(journal.entries, (Entries{"Dumper available true", "Dumper available true"}))
        << "once for each announcement of the purchase";
    EXPECT_TRUE(site.dumper->Upgrade(false));
}

// Level 3 costs 100 * 2.197, cut to 219, in money, but still 3 in the premium currency. Each case
// also checks that the other currency is untouched and that the new level is stored.
TEST(Equipment, MoneyPaysTheLevelPriceAndThePremiumPriceIsTheSameAtEveryLevel) {
    const struct {
        int storedLevel;
        bool donate;
        int moneyPaid, gemsPaid;
    } cases[] = {{0, false, 100, 0}, {3, false, 219, 0}, {0, true, 0, 3}, {3, true, 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.storedLevel) + (c.donate ? " premium" : " money"));
        Site site;
        TestWorld& world = site.Build(WithMineAndLevel(c.storedLevel));
        const BigInteger money = site.Money();  // the first second's fuel is paid by now
        EXPECT_TRUE(site.excavator->Upgrade(c.donate));
        EXPECT_EQ(site.Money(), money - c.moneyPaid);
        EXPECT_EQ(site.Gems(), 100 - c.gemsPaid);
        EXPECT_EQ(site.excavator->level, c.storedLevel + 1);
        EXPECT_EQ(world.store().GetInt("Excavator_LVL", -1), c.storedLevel + 1);
    }
}

// Both balances are zero on purpose: asking either currency would put a shortage line in the
// journal. The empty journal therefore shows that ownership of the predecessor is checked first.
// The mine blocks the excavator, and the excavator blocks the dumper.
TEST(Equipment, WhileItsPredecessorIsNotOwnedBothCurrenciesAreRefusedUnasked) {
    Site site;
    site.moneyStart = "0";
    site.gemsStart = "0";
    TestWorld& world = site.Build();
    Journal journal;
    WatchShortage(*site.money, journal);
    WatchShortage(*site.gems, journal);
    Watch(*site.excavator, journal);
    for (game::Equipment* piece : {site.excavator, site.dumper}) {
        EXPECT_FALSE(piece->Upgrade(false)) << piece->buyableObjectName;
        EXPECT_FALSE(piece->Upgrade(true)) << piece->buyableObjectName;
        EXPECT_EQ(piece->level, 0);
        // A refused upgrade must not leave a level key behind, not even one holding 0.
        EXPECT_FALSE(world.store().HasKey(piece->LevelKey()));
    }
    EXPECT_TRUE(journal.entries.empty());
}

// The first frame is held back, so the level, price and profit have to be right from creation.
// Stored level 5 gives price 371 and profit 5 * 5 * 2 = 50. Without a key the piece starts at 0,
// whatever level was authored.
TEST(Equipment, AStoredLevelLoadsAtCreationAsPurchasedWithItsPriceAndProfit) {
    const struct {
        int stored;  // 0: no key
        std::int32_t authored;
        std::int32_t level;
        bool purchased;
        std::int64_t price, profit;
    } cases[] = {{5, 0, 5, true, 371, 50}, {0, 0, 0, false, 100, 0}, {0, 4, 0, false, 100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", authored " +
                     std::to_string(c.authored));
        Site site;
        site.excavatorLevel = c.authored;
        site.Build(WithMineAndLevel(c.stored), /*runFirstFrame=*/false);
        EXPECT_EQ(site.excavator->level, c.level);
        EXPECT_EQ(site.excavator->IsPurchased(), c.purchased);
        EXPECT_EQ(site.excavator->GetPriceByLevel(site.excavator->level), c.price);
        EXPECT_EQ(site.excavator->GetProfit(), c.profit);
    }
}

TEST(Equipment, InitializeLoadsOnceWhetherTheFuelSystemOrTheEquipmentComesFirst) {
    for (bool fuelSystemFirst : {false, true}) {
        SCOPED_TRACE(fuelSystemFirst ? "fuel system first" : "equipment first");
        // Made inside the loop, so the 9 written below does not reach the second order's store.
        TestWorld::Process process;
        process.store->SetInt("Excavator_LVL", 2);
        Site site;
        site.fuelSystemFirst = fuelSystemFirst;
        TestWorld& world = site.Build(process);
        EXPECT_EQ(site.fuel->GetAllEquipmentsProfit(), 20);

        // A changed store makes a second load visible: if Initialize read again, the level would
        // become 9.
        world.store().SetInt("Excavator_LVL", 9);
        site.excavator->Initialize();
        EXPECT_EQ(site.excavator->level, 2);

        Journal journal;
        Watch(*site.excavator, journal);
        // Buying the mine announces availability to its followers. A second subscription made by
        // the repeated Initialize would show up as a count of 2.
        EXPECT_TRUE(site.mine1->Upgrade(false));
        EXPECT_EQ(journal.Count("Excavator available true"), 1u)
            << "subscribed to its predecessor once";
    }
}

// Builds its own world with a lone piece that has no predecessor, one level below the cap. The
// premium price pays for the last step because it does not grow with the level, unlike the money
// price.
TEST(Equipment, AtTheHighestLevelAnUpgradeIsRefusedBeforeAnythingIsPaid) {
    game::Currency* money = nullptr;
    game::Currency* gems = nullptr;
    game::Equipment* piece = nullptr;
    TestWorld world([&](engine::Scene& s) {
        game::GameSettings::ConfigureBuild(false);  // keep the authored level
        money = &s.CreateGameObject("Money").AddComponent<game::Currency>();
        money->startCurrencyCount = "1000000";
        gems = &s.CreateGameObject("Gems").AddComponent<game::Currency>();
        gems->startCurrencyCount = "100";
        piece = &s.CreateGameObject("Piece").AddComponent<game::Equipment>();
        piece->buyableObjectName = "Piece";
        piece->startPrice = "1";
        piece->donatePrice = "1";
        piece->moneyCurency = money;
        piece->donateCurrency = gems;
        piece->level = game::kLevelCap - 1;
    });
    EXPECT_TRUE(piece->Upgrade(true));
    EXPECT_EQ(piece->level, game::kLevelCap);
    EXPECT_FALSE(piece->Upgrade(true));
    EXPECT_FALSE(piece->Upgrade(false));
    EXPECT_EQ(piece->level, game::kLevelCap);
    EXPECT_EQ(money->GetCurrency(), 1000000);
    // One gem went to the upgrade that succeeded; the refused premium upgrade cost nothing.
    EXPECT_EQ(gems->GetCurrency(), 99);
}

// At level 3 one tap pays 5 * 3 * 2 = 30, and a multiple of 5 pays 150. The balance is read after
// the build because the first frame may already have paid out.
TEST(Equipment, ATapPaysTheProfitOrAMultipleOfItAndShowInWorldAsksForTheCamera) {
    Site site;
    site.Build(WithMineAndLevel(3));
    const BigInteger before = site.Money();
    site.excavator->MakeProfit();
    EXPECT_EQ(site.Money(), before + 30);
    site.excavator->MakeProfit(5);
    EXPECT_EQ(site.Money(), before + 30 + 150);

    Journal journal;
    site.excavator->onShowInWorld.Add(
        engine::Delegate<>::FromCallable([&] { journal.Add("show"); }));
    site.excavator->ShowInWorld();
    EXPECT_EQ(journal.entries, (Entries{"show"}));
}

// Reading the raw start profit throws, but the profit derived from it counts as 0, so the
// exception does not cut the upgrade short. The first-time event, the last announcement, proves
// that the sequence ran to its end.
TEST(Equipment, AStartProfitThatIsNotANumberEarnsNothingAndTheUpgradeStillCompletes) {
    Site site;
    site.excavatorProfit = "5x";
    TestWorld& world = site.Build(WithMineAndLevel(0));
    EXPECT_THROW(site.excavator->GetStartProfit(), engine::BigIntegerFormatError);
    Journal journal;
    Watch(*site.excavator, journal);

    EXPECT_TRUE(site.excavator->Upgrade(false));
    EXPECT_TRUE(site.excavator->IsPurchased());
    EXPECT_EQ(site.excavator->GetProfit(), 0);
    EXPECT_EQ(site.fuel->GetAllEquipmentsProfit(), 0);
    EXPECT_EQ(journal.Count("Excavator profit 0"), 1u);
    EXPECT_EQ(journal.Count("Excavator first time"), 1u);
    // One more read of the bad profit, after the upgrade and the checks above, before the errors
    // are counted.
    site.excavator->MakeProfit();

    int errors = 0;
    // Adds 1 for each line at error level, over the whole life of the world and not just since the
    // upgrade.
    for (const auto& line : world.log().Lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1) << "one line for the piece, however often its profit is read";
}
