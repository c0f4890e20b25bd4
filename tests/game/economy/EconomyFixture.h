/*
 * Builds a small playable economy inside a TestWorld and turns its signals into journal lines that
 * a test can compare in order. A test sets the authored values on a Site, calls Build, then acts
 * through the piece pointers that Build fills in. The pieces share two currencies and are chained
 * by predecessor pointers, so each is created after whatever it points to. The watching helpers
 * subscribe to a finished site, so a journal holds nothing announced before that.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/signal/Delegate.h"
#include "game/core/GameSettings.h"
#include "game/economy/AllShopItems.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/services/LocalNotificationsManager.h"
#include "game/services/MyAnalytics.h"
#include "game/time/TimeOutGame.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

namespace economy_test {

using engine::BigInteger;
using testing_support::Journal;
using testing_support::TestWorld;
using Entries = std::vector<std::string>;

// A small site: Money and Gems; Mine1 (no predecessor) unlocks Excavator, which unlocks
// Dumper, which unlocks Mine2; one fuel tank. Change the authored values, then Build.
struct Site {
    // Amounts are text, which lets a test author one that is no number, such as a profit of "5x".
    std::string moneyStart = "100000";
    std::string gemsStart = "100";
    std::string mine1Price = "1000", mine1Donate = "10";
    std::string excavatorPrice = "100", excavatorProfit = "5", excavatorDonate = "3";
    std::int32_t excavatorLevel = 0;  // authored; the stored level replaces it
    std::string dumperPrice = "400", dumperProfit = "100", dumperDonate = "4";
    std::string mine2Price = "5000", mine2Donate = "20";
    std::int32_t startFuel = 1000;
    std::int32_t startTankSize = 1000;
    std::int32_t startUpgradePrice = 500;
    std::int32_t donateUpgradePrice = 7;
    bool saveSwitch = true;
    bool fuelSystemFirst = false;  // authored before the site instead of after it
    bool withTimeOutGame = false;

    // Null until Build has run. They point into the scene of the world below, so they are valid
    // only while that world lives.
    game::Currency* money = nullptr;
    game::Currency* gems = nullptr;
    game::BuyableObject* mine1 = nullptr;
    game::Equipment* excavator = nullptr;
    game::Equipment* dumper = nullptr;
    game::BuyableObject* mine2 = nullptr;
    game::FuelSystem* fuel = nullptr;
    // Declared last, so it is destroyed first, while the members above still exist.
    std::unique_ptr<TestWorld> world;

    // The builder captures this Site and writes the piece pointers into it, so the Site must not
    // move while the builder can run. The extra step in more runs last and can use every pointer
    // set before it. With runFirstFrame false a test sees the pieces as creation left them. Use a
    // fresh Site for each case: a second Build would construct the new world before the old one is
    // destroyed.
    TestWorld& Build(TestWorld::Process process = {}, bool runFirstFrame = true,
                     std::function<void(engine::Scene&)> more = {}) {
        world = std::make_unique<TestWorld>(
            [this, more](engine::Scene& s) {
                // Comes before any component, because a piece reads its stored level as early as
                // creation. With false a piece keeps its authored level.
                game::GameSettings::ConfigureBuild(saveSwitch);
                money = &game::AddCurrency(s, "Money", moneyStart);
                gems = &game::AddCurrency(s, "Gems", gemsStart);
                // Both possible positions come after the currencies, whose pointers AddFuelSystem
                // copies. Having two lets a test show that loading does not depend on creation
                // order.
                if (fuelSystemFirst) AddFuelSystem(s);
                // No predecessor, so this mine can be bought from the start.
                mine1 = &AddMine(s, "Mine1", 1, mine1Price, mine1Donate, nullptr);
                excavator = &AddEquipment(s, "Excavator", 1, excavatorPrice, excavatorProfit,
                                          excavatorDonate, mine1);
                // With saving on, loading replaces this even when no level is stored: an authored
                // 4 without a key ends as 0.
                excavator->level = excavatorLevel;
                dumper = &AddEquipment(s, "Dumper", 2, dumperPrice, dumperProfit, dumperDonate,
                                       excavator);
                mine2 = &AddMine(s, "Mine2", 2, mine2Price, mine2Donate, dumper);
                s.CreateGameObject("AllShopItems").AddComponent<game::AllShopItems>();
                if (!fuelSystemFirst) AddFuelSystem(s);
                s.CreateGameObject("MyAnalytics").AddComponent<game::MyAnalytics>();
                s.CreateGameObject("Notifications").AddComponent<game::LocalNotificationsManager>();
                if (withTimeOutGame) s.CreateGameObject("Clock").AddComponent<game::TimeOutGame>();
                if (more) more(s);
            },
            std::move(process), runFirstFrame);
        return *world;
    }

    BigInteger Money() const { return money->GetCurrency(); }
    BigInteger Gems() const { return gems->GetCurrency(); }

private:
    // Fills the fields that a mine and a piece of equipment share, so T must be BuyableObject or
    // derive from it. It copies the currency pointers as they are now; called before the
    // currencies exist, it would leave the piece with null ones.
    template <class T>
    T& AddBuyable(engine::Scene& s, const std::string& name, int mine, const std::string& price,
                  const std::string& donate, game::BuyableObject* previous) {
        auto& b = s.CreateGameObject(name).AddComponent<T>();
        b.buyableObjectName = name;
        b.startPrice = price;
        b.donatePrice = donate;
        b.moneyCurency = money;
        b.donateCurrency = gems;
        b.prevBuyableObject = previous;
        b.mineNumber = mine;
        return b;
    }
    game::BuyableObject& AddMine(engine::Scene& s, const std::string& name, int number,
                                 const std::string& price, const std::string& donate,
                                 game::BuyableObject* previous) {
        return AddBuyable<game::BuyableObject>(s, name, number, price, donate, previous);
    }
    game::Equipment& AddEquipment(engine::Scene& s, const std::string& name, int number,
                                  const std::string& price, const std::string& profit,
                                  const std::string& donate, game::BuyableObject* previous) {
        // Equipment is placed in mine 1 here, and the number tells the pieces within it apart, as
        // in the analytics text "Mine1 Equipment1".
        auto& e = AddBuyable<game::Equipment>(s, name, 1, price, donate, previous);
        e.equipmentNumber = number;
        e.startProfit = profit;
        return e;
    }
    void AddFuelSystem(engine::Scene& s) {
        fuel = &s.CreateGameObject("FuelSystem").AddComponent<game::FuelSystem>();
        fuel->startFuel = startFuel;
        fuel->startTankSize = startTankSize;
        fuel->startUpgradePrice = startUpgradePrice;
        fuel->donateUpgradePrice = donateUpgradePrice;
        fuel->moneyCurrency = money;
        fuel->donateCurrency = gems;
    }
};

// Writes every announcement of a buyable object to the journal as "<name> <what>".
inline void Watch(game::BuyableObject& object, Journal& journal) {
    // Each callback copies the name but holds the journal by reference, so the journal must be
    // alive whenever the object announces something.
    const std::string n = object.buyableObjectName + " ";
    object.onPurchased.Add(
        engine::Delegate<>::FromCallable([&journal, n] { journal.Add(n + "purchased"); }));
    // A second channel for the same purchase. Its own wording lets a test see that both fired, and
    // in which order.
    object.purchasedEditorEvent.AddListener([&journal, n] { journal.Add(n + "purchased editor"); });
    object.onAvailable.Add(engine::Delegate<bool>::FromCallable([&journal, n](bool available) {
        journal.Add(n + "available " + (available ? "true" : "false"));
    }));
    // A plain buyable object, such as a mine, gives null here and is done; the signals below exist
    // only on equipment.
    auto* equipment = dynamic_cast<game::Equipment*>(&object);
    if (!equipment) return;
    equipment->onPriceChanged.Add(engine::Delegate<const BigInteger&>::FromCallable(
        [&journal, n](const BigInteger& v) { journal.Add(n + "price " + v.ToString()); }));
    equipment->onProfitChanged.Add(engine::Delegate<const BigInteger&>::FromCallable(
        [&journal, n](const BigInteger& v) { journal.Add(n + "profit " + v.ToString()); }));
    equipment->onLevelChanged.Add(engine::Delegate<std::int32_t>::FromCallable(
        [&journal, n](std::int32_t v) { journal.Add(n + "level " + std::to_string(v)); }));
    equipment->onUpgraded.Add(
        engine::Delegate<>::FromCallable([&journal, n] { journal.Add(n + "upgraded"); }));
    equipment->onPurchasedFirstTime.AddListener([&journal, n] { journal.Add(n + "first time"); });
}

// Writes the tank's announcements: "data", "filled", "empty".
inline void Watch(game::FuelSystem& fuel, Journal& journal) {
    // These lines carry no name because a site has one tank. Sharing a journal with a piece shows
    // how the two interleave, such as "filled" landing before "Excavator first time".
    fuel.onDataChanged.Add(engine::Delegate<>::FromCallable([&journal] { journal.Add("data"); }));
    fuel.onTankFilled.Add(engine::Delegate<>::FromCallable([&journal] { journal.Add("filled"); }));
    fuel.onTankEmpty.Add(engine::Delegate<>::FromCallable([&journal] { journal.Add("empty"); }));
}

// Writes a currency's shortage reports: "<name> short", "<name> short editor".
inline void WatchShortage(game::Currency& currency, Journal& journal) {
    // With an empty balance, silence here shows that a purchase was refused before the currency
    // was asked.
    const std::string n = currency.currencyName + " ";
    currency.onHasNotCurrency.Add(
        engine::Delegate<>::FromCallable([&journal, n] { journal.Add(n + "short"); }));
    currency.onHasNotCurrencyEditorEvent.AddListener(
        [&journal, n] { journal.Add(n + "short editor"); });
}

}  // namespace economy_test
