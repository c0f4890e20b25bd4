/*
 * Plays purchases, refusals and loading on a small site of mines and equipment, and checks
 * balances, stored keys and the order of announcements. Owning one object makes its successor
 * available: Mine1 opens the excavator, which opens the dumper. Watchers turn events into journal
 * lines and hear only what happens after they are attached, so where a test attaches or clears
 * them decides what it can see. Stored values are put in place before the site is built and take
 * effect on the first frame, which some tests hold back.
 */
#include <gtest/gtest.h>

#include "tests/game/economy/EconomyFixture.h"

using namespace economy_test;

namespace {

// Marks the end of the frame's per-frame calls, so a journal shows what came after them.
class FrameMark : public engine::Component {
public:
    explicit FrameMark(Journal& j) : journal(j) {}

protected:
    void LateUpdate() override { journal.Add("-- late update --"); }

private:
    Journal& journal;
};

// Seeds a store before any world uses it. Texts and ints go through their own setters, since the
// kind stored matters to the reader. A test that counts writes must take its baseline after this
// call.
TestWorld::Process WithStored(std::initializer_list<std::pair<const char*, const char*>> texts,
                              std::initializer_list<std::pair<const char*, int>> ints = {}) {
    TestWorld::Process process;
    for (const auto& [key, value] : texts) process.store->SetString(key, value);
    for (const auto& [key, value] : ints) process.store->SetInt(key, value);
    return process;
}

}  // namespace

TEST(BuyableObject, AMineIsBoughtOnceWithEitherCurrencyAndUnlocksWhatFollowsIt) {
    const struct {
        bool donate;
        int moneyPaid, gemsPaid;
    } cases[] = {{false, 1000, 0}, {true, 0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.donate ? "premium" : "money");
        Site site;
        TestWorld& world = site.Build();
        Journal journal;
        Watch(*site.mine1, journal);
        Watch(*site.excavator, journal);
        WatchShortage(*site.money, journal);
        WatchShortage(*site.gems, journal);
        // Drops what building the site reported, leaving the purchase as the only entry checked
        // below.
        world.analytics().log.clear();

        EXPECT_TRUE(site.mine1->Upgrade(c.donate));
        EXPECT_TRUE(site.mine1->IsPurchased());
        EXPECT_EQ(site.Money(), 100000 - c.moneyPaid);
        EXPECT_EQ(site.Gems(), 100 - c.gemsPaid);
        EXPECT_EQ(world.store().GetString("Mine1_Purchased"), "TRUE");
        // The successor subscribed at its creation, before anyone listening here.
        EXPECT_EQ(journal.entries, (Entries{"Excavator available true", "Mine1 purchased",
                                            "Mine1 purchased editor"}));
        EXPECT_EQ(world.analytics().log, (Entries{"progression Complete Mine1 Equipment0 Level1"}));

        journal.Clear();
        // The baseline follows the purchase, so the two refused attempts must add no write. The
        // money case still has 99000 and 90 or more gems to spend, so ownership is what refuses
        // them, not the price.
        const int writes = world.store().WriteCount();
        EXPECT_FALSE(site.mine1->Upgrade(false));
        EXPECT_FALSE(site.mine1->Upgrade(true));
        EXPECT_EQ(site.Money(), 100000 - c.moneyPaid);
        EXPECT_EQ(site.Gems(), 100 - c.gemsPaid);
        EXPECT_EQ(world.store().WriteCount(), writes);
        EXPECT_TRUE(journal.entries.empty());
    }
}

TEST(BuyableObject, AMineWhosePredecessorIsNotOwnedRefusesWithoutAskingTheCurrency) {
    Site site;
    // With nothing to spend, asking either currency would put a shortage in the journal. An empty
    // journal therefore shows that the predecessor is checked first.
    site.moneyStart = "0";
    site.gemsStart = "0";
    TestWorld& world = site.Build();
    Journal journal;
    Watch(*site.mine2, journal);
    WatchShortage(*site.money, journal);
    WatchShortage(*site.gems, journal);
    EXPECT_FALSE(site.mine2->Upgrade(false));
    EXPECT_FALSE(site.mine2->Upgrade(true));
    EXPECT_FALSE(site.mine2->IsPurchased());
    EXPECT_FALSE(world.store().HasKey("Mine2_Purchased"));
    EXPECT_TRUE(journal.entries.empty());
}

TEST(BuyableObject, TooLittleMoneyRefusesAndOnlyTheCurrencyReportsIt) {
    Site site;
    // One below the mine's price of 1000, the closest balance that must still be refused.
    site.moneyStart = "999";
    TestWorld& world = site.Build();
    Journal journal;
    Watch(*site.mine1, journal);
    WatchShortage(*site.money, journal);
    EXPECT_FALSE(site.mine1->Upgrade(false));
    EXPECT_FALSE(site.mine1->IsPurchased());
    EXPECT_EQ(site.Money(), 999);
    EXPECT_FALSE(world.store().HasKey("Mine1_Purchased"));
    // Mine1 is watched too, so the lack of any entry from it is part of this check.
    EXPECT_EQ(journal.entries, (Entries{"Money short", "Money short editor"}));
}

TEST(BuyableObject, AnUnreadablePriceCountsAsZeroSoThePurchaseIsFree) {
    Site site;
    // The space makes the text unreadable as a number. Read as 1000, it would leave a balance of
    // 99000 below.
    site.mine1Price = "1 000";
    site.Build();
    EXPECT_EQ(site.mine1->GetPrice(), 0);
    EXPECT_TRUE(site.mine1->Upgrade(false));
    EXPECT_EQ(site.Money(), 100000);
}

TEST(BuyableObject, OnlyTheExactStoredTextTRUELoadsAMineAsPurchasedOnItsFirstFrame) {
    const struct {
        const char* stored;
        bool purchased;
    } cases[] = {{"TRUE", true},   {"true", false},  {"True", false}, {" TRUE", false},
                 {"TRUE ", false}, {"FALSE", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("stored '") + c.stored + "'");
        Site site;
        site.Build(WithStored({{"Mine1_Purchased", c.stored}}), /*runFirstFrame=*/false);
        // Creation alone does not load the flag, so even a stored TRUE still reads as not
        // purchased here.
        EXPECT_FALSE(site.mine1->IsPurchased());
        site.world->Frame();
        EXPECT_EQ(site.mine1->IsPurchased(), c.purchased);
        // Availability is derived from the loaded flag.
        EXPECT_EQ(site.excavator->Upgrade(false), c.purchased);
    }
}

TEST(AllShopItems, AtTheEndOfTheFirstFrameEveryObjectReannouncesItsLoadedState) {
    Site site;
    Journal journal;
    site.Build(WithStored({{"Mine1_Purchased", "TRUE"}}, {{"Excavator_LVL", 2}}),
               /*runFirstFrame=*/false, [&](engine::Scene& s) {
                   s.CreateGameObject("Mark").AddComponent<FrameMark>(journal);
               });
    // Attached after creation but before the first frame, so the journal may also hold entries
    // from loading; the mark separates those out. A braced list needs a single element type, hence
    // the casts to the base.
    for (game::BuyableObject* object :
         {site.mine1, static_cast<game::BuyableObject*>(site.excavator),
          static_cast<game::BuyableObject*>(site.dumper), site.mine2})
        Watch(*object, journal);
    site.world->Frame();

    const auto mark =
        std::find(journal.entries.begin(), journal.entries.end(), "-- late update --");
    // Must stop the test here, because stepping past end() on the next line would be undefined.
    ASSERT_NE(mark, journal.entries.end());
    // Starts after the mark, keeping only the announcements that follow the frame's late updates.
    // The excavator, loaded at level 2, announces a purchase; the dumper at level 0 does not.
    const Entries atTheEnd(mark + 1, journal.entries.end());
    // A purchase announced again reaches the successors' availability too, as a purchase does.
    EXPECT_EQ(atTheEnd, (Entries{
                            "Excavator available true",  // from Mine1's onPurchased
                            "Mine1 purchased",
                            "Mine1 purchased editor",  // no predecessor: no availability
                            "Excavator price 169",
                            "Excavator profit 20",
                            "Excavator level 2",
                            "Excavator available true",
                            "Dumper available true",  // from Excavator's onPurchased
                            "Excavator purchased",
                            "Excavator purchased editor",
                            "Dumper price 400",
                            "Dumper profit 0",
                            "Dumper level 0",
                            "Dumper available true",
                            "Mine2 available false",
                        }));

    journal.Clear();
    site.world->Frames(3);
    // Three frames must add their three marks and nothing between them.
    EXPECT_EQ(journal.entries, Entries(3, "-- late update --")) << "it happens once";
}

TEST(SaveSwitch, OffStartsTheEconomyFromAuthoredValuesAndWritesNothing) {
    // Each stored value differs from the authored one, for example 7 against 100000 for the money,
    // so a value read by mistake would show.
    TestWorld::Process process =
        WithStored({{"Mine1_Purchased", "TRUE"}, {"FUEL", "5"}, {"Currency_Money", "7"}},
                   {{"Excavator_LVL", 5}, {"FUEL_LVL", 3}});
    const int writesBefore = process.store->WriteCount();
    Site site;
    site.saveSwitch = false;
    site.excavatorLevel = 2;
    TestWorld& world = site.Build(process);

    EXPECT_FALSE(site.mine1->IsPurchased());
    EXPECT_EQ(site.excavator->level, 2);
    // The authored level 2 already earns in the first second, yet it does not make the excavator
    // purchased.
    EXPECT_FALSE(site.excavator->IsPurchased());
    EXPECT_EQ(site.Money(), 100000 + 20);  // the first second burnt fuel at the authored level
    // One second at level 2 burns 20, leaving 980, and earns the same 20 in money.
    EXPECT_EQ(site.fuel->GetFuel(), 1000 - 20);
    EXPECT_EQ(site.fuel->level, 0);

    // Play a little: buy, upgrade, fill, enlarge the tank, let the seconds run.
    EXPECT_TRUE(site.mine1->Upgrade(false));
    // Possible only after Mine1 is bought on the line before; it raises the authored level 2 to 3.
    EXPECT_TRUE(site.excavator->Upgrade(false));
    site.fuel->Fill(false);
    site.fuel->Upgrade(false);
    world.Seconds(3);
    EXPECT_EQ(site.excavator->level, 3);
    // Buying, upgrading, filling and burning have all happened by now, and the count still equals
    // the one taken after seeding.
    EXPECT_EQ(world.store().WriteCount(), writesBefore);
}
