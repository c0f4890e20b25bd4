/*
 * Runs the authored game scene in a simulated process and checks its content, its purchases, its
 * saving and its pace. Helpers look objects up by name, and the journaling services write into the
 * same Journal as the event listeners, so one list shows the order of effects across all of them.
 * Tests reach the scene through world->app() and move it on with world->Seconds(). The test that
 * restarts the game passes the same Process to StartGame twice, so the second world opens on the
 * store and clock the first one left behind.
 */
#include <gtest/gtest.h>

#include <set>

#include "apps/SceneLookups.h"
#include "apps/ScriptedPlayer.h"
#include "engine/testing/RecordingServices.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/MineSlot.h"
#include "game/scenes/GameScene.h"
#include "game/time/OneTimeEvent.h"
#include "game/time/RepeatingEvent.h"
#include "game/time/TimeOutGame.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::BigInteger;
using game::BuyableObject;
using game::Equipment;
using game::FuelSystem;
using testing_support::Journal;
using testing_support::TestWorld;
using Entries = std::vector<std::string>;

namespace {

// Scans mines and equipment alike, since both are buyable objects. An unknown name throws, which
// ends the test at the lookup instead of handing back a null.
BuyableObject& Find(engine::Application& app, const std::string& name) {
    for (BuyableObject* object : app.FindObjectsOfType<BuyableObject>())
        if (object->buyableObjectName == name) return *object;
    throw std::runtime_error("no buyable object named " + name);
}

// The cast is to a reference, so the name of a mine, such as Mine1_Quarry, throws std::bad_cast.
Equipment& FindEquipment(engine::Application& app, const std::string& name) {
    return dynamic_cast<Equipment&>(Find(app, name));
}

// The scene holds a premium currency too, so the money is picked by the name in the site records
// and not by position.
game::Currency& Money(engine::Application& app) {
    for (game::Currency* c : app.FindObjectsOfType<game::Currency>())
        if (c->GetCurrencyName() == game::scenes::GameSiteRecords().moneyName) return *c;
    throw std::runtime_error("no money");
}

// The authored game scene, created and through its first frame.
std::unique_ptr<TestWorld> StartGame(TestWorld::Process process = {}) {
    return std::make_unique<TestWorld>(game::scenes::BuildGameScene, std::move(process));
}

// Device services that also write into one journal, so the order across them shows.
struct JournalingAnalytics : engine::RecordingAnalytics {
    // Must be set before the world is built: it starts as null and every recorded event goes
    // through it.
    Journal* journal = nullptr;
    void ProgressionEvent(engine::ProgressionStatus s, const std::string& a, const std::string& b,
                          const std::string& c) override {
        // The base class records first, because the next line copies the entry it has just
        // appended to log.
        RecordingAnalytics::ProgressionEvent(s, a, b, c);
        journal->Add(log.back());
    }
};
struct JournalingAppEvents : engine::RecordingAppEvents {
    Journal* journal = nullptr;
    void LogAppEvent(const std::string& name, std::optional<double> sum,
                     const std::map<std::string, std::string>& parameters) override {
        RecordingAppEvents::LogAppEvent(name, sum, parameters);
        journal->Add(log.back());
    }
};
struct JournalingNotifications : engine::RecordingNotifications {
    Journal* journal = nullptr;
    void SendNotification(const engine::LocalNotification& n) override {
        RecordingNotifications::SendNotification(n);
        // A fixed text, so the expected list does not depend on the reminder's wording or time.
        journal->Add("reminder scheduled");
    }
};

}  // namespace

TEST(GameScene, HoldsFiveMinesInAChainWithEveryKindOfEquipment) {
    auto world = StartGame();
    const auto slots = world->app().FindObjectsOfType<game::MineSlot>();
    ASSERT_GE(slots.size(), 5u);
    std::set<game::EquipmentType> kinds;
    // Starts below zero so that a free first mine still passes the strict comparison: 0 > -1.
    BigInteger lastMinePrice = -1;
    // The last link of the chain seen so far. It runs from a mine through its pieces and on to the
    // next mine, so Mine1_Quarry has no predecessor, the first piece points at its mine, and mine
    // 2 points at the last piece of mine 1.
    const BuyableObject* previous = nullptr;
    for (const game::MineSlot* slot : slots) {
        const BuyableObject* mine = slot->GetBuyableObject().get();
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->prevBuyableObject.get(), previous) << mine->buyableObjectName;
        EXPECT_GT(mine->GetPrice(), lastMinePrice) << "each mine costs more than the last";
        lastMinePrice = mine->GetPrice();
        EXPECT_GE(slot->GetEquipments().size(), 2u);
        previous = mine;
        for (const auto& piece : slot->GetEquipments()) {
            EXPECT_EQ(piece->prevBuyableObject.get(), previous) << piece->buyableObjectName;
            kinds.insert(piece->eqType);
            previous = piece.get();
        }
    }
    // The set drops repeats, so this counts distinct kinds however many pieces share one.
    EXPECT_EQ(kinds.size(), 11u);
    EXPECT_LE(FindEquipment(world->app(), "Mine1_Excavator").GetPriceByLevel(0),
              BigInteger::Parse(game::scenes::GameSiteRecords().moneyStart))
        << "the starting money buys the first piece";
    EXPECT_NE(game::RepeatingEvent::GetRepeatingEventByID(game::scenes::kTapBonusEvent), nullptr);
    EXPECT_FALSE(world->log().Contains(engine::LogLevel::Error, ""));
}

TEST(GameScene, TheRoadOfOnePurchaseHasItsEffectsInOrder) {
    Journal j;
    TestWorld::Process process;
    auto analytics = std::make_shared<JournalingAnalytics>();
    auto appEvents = std::make_shared<JournalingAppEvents>();
    auto notifications = std::make_shared<JournalingNotifications>();
    analytics->journal = &j;
    appEvents->journal = &j;
    notifications->journal = &j;
    process.analytics = analytics;
    process.appEvents = appEvents;
    process.notifications = notifications;
    auto world = StartGame(process);
    engine::Application& app = world->app();
    ASSERT_TRUE(Find(app, "Mine1_Quarry").Upgrade(false));  // the first mine is free

    Equipment& excavator = FindEquipment(app, "Mine1_Excavator");
    Equipment& dumper = FindEquipment(app, "Mine1_Dumper");
    game::Currency& money = Money(app);
    FuelSystem& fuel = *FuelSystem::Instance();
    // Turns each event into one line of text in the journal. The events bind to its member
    // functions, so every signature here has to match the event it is added to.
    struct Watch {
        Journal* j;
        void Saved(std::string_view key) { j->Add("saved " + std::string(key)); }
        void Money(const BigInteger& v) { j->Add("money " + v.ToString()); }
        void Available(bool a) { j->Add(std::string("dumper available ") + (a ? "yes" : "no")); }
        void Price(const BigInteger& v) { j->Add("price " + v.ToString()); }
        void Profit(const BigInteger& v) { j->Add("profit " + v.ToString()); }
        void Level(int v) { j->Add("level " + std::to_string(v)); }
        void Filled() { j->Add("tank filled"); }
        void Upgraded() { j->Add("upgraded"); }
    } watch{&j};
    world->store().onWrite = [&](std::string_view key) { watch.Saved(key); };
    money.onCurencyChanged.Add<&Watch::Money>(&watch);
    dumper.onAvailable.Add<&Watch::Available>(&watch);
    excavator.onUpgraded.Add<&Watch::Upgraded>(&watch);
    excavator.onPriceChanged.Add<&Watch::Price>(&watch);
    excavator.onProfitChanged.Add<&Watch::Profit>(&watch);
    excavator.onLevelChanged.Add<&Watch::Level>(&watch);
    fuel.onTankFilled.Add<&Watch::Filled>(&watch);

    // Taken after the free mine and just before the purchase. Clearing the journal here leaves
    // only the entries this one upgrade causes.
    const BigInteger before = money.GetCurrency();
    j.Clear();
    ASSERT_TRUE(excavator.Upgrade(false));
    // The hook refers to watch, which is destroyed before world, so a save written during shutdown
    // must not reach it.
    world->store().onWrite = nullptr;

    // The first level costs 50, and the price announced afterwards, 65, is that of the next level.
    const std::string left = (before - 50).ToString();
    // The whole list is compared, so a missing, extra or swapped entry fails. The dumper is
    // expected twice: once when the new level unlocks it and once when the purchase is announced
    // again.
    EXPECT_EQ(j.entries,
              (Entries{
                  "saved Currency_Money", "money " + left,         // paid: saved, then announced
                  "saved Mine1_Excavator_LVL",                     // the level written
                  "dumper available yes",                          // its successor unlocked
                  "reminder scheduled", "upgraded",                // combined profit recomputed
                  "progression Complete Mine1 Equipment1 Level1",  // analytics
                  "event Progress fb_content_id=Mine1_Equipment1 fb_level=1", "price 65",
                  "profit 2", "level 1",   // re-announced
                  "dumper available yes",  // its purchase announced again
                  "tank filled",           // the tank status
              }));
    EXPECT_EQ(fuel.GetAllEquipmentsProfit(), 2);
    // The default of -1 tells a key that was never written from a saved level of 0.
    EXPECT_EQ(world->store().GetInt("Mine1_Excavator_LVL", -1), 1);
}

TEST(GameScene, ASessionPersistsAndTheTimeAwayBurnsTheFuelIntoMoney) {
    TestWorld::Process process;
    BigInteger moneyAtClose;
    BigInteger fuelAtClose;
    {
        // The process is passed by copy, but its store and clock are held by pointer, so what this
        // session saves is still there after the block ends.
        auto world = StartGame(process);
        engine::Application& app = world->app();
        ASSERT_TRUE(Find(app, "Mine1_Quarry").Upgrade(false));
        ASSERT_TRUE(FindEquipment(app, "Mine1_Excavator").Upgrade(false));
        FuelSystem::Instance()->Fill(false);
        world->Seconds(5);
        // Read while the world is alive, since Money returns a reference to an object inside the
        // scene.
        moneyAtClose = Money(app).GetCurrency();
        fuelAtClose = FuelSystem::Instance()->GetFuel();
        EXPECT_GT(fuelAtClose, 0);
        EXPECT_EQ(world->notifications().pending.size(), 1u);
    }  // the process closes

    // Time passes while no world exists, so these 28800 seconds can reach the game only through
    // the clock and the save.
    process.clock->AdvanceSeconds(8 * 3600);

    auto world = StartGame(process);  // its first frame burns one second at once
    engine::Application& app = world->app();
    std::vector<std::int64_t> reports;
    // Added after the first frame and still in time: the report arrives during the seconds played
    // below.
    game::TimeOutGame::onTimeOutGame().Add(engine::Delegate<std::int64_t>::FromCallable(
        [&](std::int64_t s) { reports.push_back(s); }));
    int emptied = 0;
    FuelSystem& fuel = *FuelSystem::Instance();
    fuel.onTankEmpty.Add(engine::Delegate<>::FromCallable([&] { ++emptied; }));

    EXPECT_EQ(FindEquipment(app, "Mine1_Excavator").level, 1);
    EXPECT_TRUE(Find(app, "Mine1_Quarry").IsPurchased());
    EXPECT_EQ(Money(app).GetCurrency(), moneyAtClose + 2);  // the first frame's second, at profit 2
    // Fuel turns into money one for one, so the same 2 leaves the tank and joins the money.
    EXPECT_EQ(fuel.GetFuel(), fuelAtClose - 2);

    world->Seconds(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_GE(reports[0], 8 * 3600);
    // The margin of 3 covers the three seconds just played.
    EXPECT_LE(reports[0], 8 * 3600 + 3);
    // Eight hours at profit 2 need far more than the tank held: all of it became money.
    EXPECT_EQ(Money(app).GetCurrency(), moneyAtClose + fuelAtClose);
    EXPECT_EQ(fuel.GetFuel(), 0);
    // The empty tank is announced once, not again for each further second without fuel.
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(world->store().GetString(FuelSystem::kFuelKey), "0");
}

TEST(GameScene, ThePlayerAlwaysHasSomethingToBuyInTheFirstHourAndEachMineTakesLonger) {
    game::scenes::GameHandles game;
    // BuildGameScene runs inside the TestWorld constructor and fills game through the reference,
    // so the handles are ready for apps::Buyables below.
    auto world = std::make_unique<TestWorld>(
        [&game](engine::Scene& s) { game = game::scenes::BuildGameScene(s); });
    auto& player = world->scene().CreateGameObject("Player").AddComponent<apps::ScriptedPlayer>();
    player.buyables = apps::Buyables(game);
    player.tapsPerSecond = 2;
    world->Seconds(3600);
    // Over the simulated hour, no stretch without a purchase may last longer than two minutes.
    EXPECT_LE(player.LongestWaitBetweenPurchases(3600), 120.0);

    std::vector<double> mineBoughtAt;
    // Purchases are logged as text. Taking out equipment, level upgrades and the fuel tank leaves
    // the mines.
    for (const auto& p : player.purchases)
        if (p.what.find("_Equipment") == std::string::npos &&
            p.what.find("level") == std::string::npos && p.what != "fuel tank")
            mineBoughtAt.push_back(p.atSecond);
    ASSERT_GE(mineBoughtAt.size(), 3u) << "three mines within the first hour";
    // Each step compares two neighbouring gaps, so it starts at the third mine. Mines bought at
    // seconds 100, 400 and 1000 pass, as 600 > 300; equal gaps fail.
    for (std::size_t i = 2; i < mineBoughtAt.size(); ++i)
        EXPECT_GT(mineBoughtAt[i] - mineBoughtAt[i - 1], mineBoughtAt[i - 1] - mineBoughtAt[i - 2]);
}
