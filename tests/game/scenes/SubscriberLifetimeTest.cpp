// Every kind of subscriber the game has is destroyed, then the list it was on is fired: the
// entries it made must be gone with it, and the announcement must reach only the living.
// Run under AddressSanitizer this is the guard against a list calling freed memory.
#include <gtest/gtest.h>

#include <functional>

#include "game/economy/CurrencyEvents.h"
#include "game/scenes/GameScene.h"
#include "game/time/OneTimeEvent.h"
#include "game/time/RepeatingEvent.h"
#include "tests/game/economy/EconomyFixture.h"

using namespace economy_test;

namespace {

struct Extras {
    game::CurrencyEvents* rules = nullptr;
    game::OneTimeEvent* gift = nullptr;
    game::RepeatingEvent* bonus = nullptr;
};

// The small site plus one of each timed event and two threshold rules on the money.
Extras AddExtras(engine::Scene& s, game::Currency& money, Journal& journal) {
    Extras extras;
    extras.rules = &s.CreateGameObject("Rules").AddComponent<game::CurrencyEvents>();
    extras.rules->currency = &money;
    extras.rules->curencyEvents.resize(2);
    for (auto& rule : extras.rules->curencyEvents)
        rule.action.AddListener([&journal] { journal.Add("rule"); });
    extras.gift = &s.CreateGameObject("Gift").AddComponent<game::OneTimeEvent>();
    extras.gift->eventTagName = "Gift";
    extras.gift->timeLeft = 1000;
    extras.bonus = &s.CreateGameObject("Bonus").AddComponent<game::RepeatingEvent>();
    extras.bonus->eventNameID = "Bonus";
    extras.bonus->minTimeWithoutEvent = extras.bonus->maxTimeWithOutEvent = 500;
    extras.bonus->minTimeInEvent = extras.bonus->maxTimeInEvent = 50;
    return extras;
}

}  // namespace

TEST(SubscriberLifetime, ADestroyedSubscriberLeavesNoEntryAndTheNextAnnouncementIsSafe) {
    struct Case {
        const char* subscriber;
        // The object to destroy, and the list it was on with how many entries it made there.
        std::function<engine::GameObject&(Site&, Extras&)> victim;
        std::function<std::size_t(Site&)> count;
        std::size_t entries;
        // Fires that list again.
        std::function<void(Site&)> fire;
    };
    const Case cases[] = {
        {"threshold rules",
         [](Site&, Extras& e) -> engine::GameObject& { return e.rules->gameObject(); },
         [](Site& s) { return s.money->onCurencyChanged.Count(); }, 2,
         [](Site& s) { s.money->Add(1); }},
        {"a successor waiting for its predecessor",
         [](Site& s, Extras&) -> engine::GameObject& { return s.dumper->gameObject(); },
         [](Site& s) { return s.excavator->onPurchased.Count(); }, 1,
         [](Site& s) { s.excavator->Upgrade(false); }},
        {"the fuel system on an equipment",
         [](Site& s, Extras&) -> engine::GameObject& { return s.fuel->gameObject(); },
         [](Site& s) { return s.excavator->onUpgraded.Count(); }, 1,
         [](Site& s) { s.excavator->Upgrade(false); }},
        {"the fuel system on the offline seconds",
         [](Site& s, Extras&) -> engine::GameObject& { return s.fuel->gameObject(); },
         [](Site&) { return game::TimeOutGame::onTimeOutGame().Count(); }, 1,
         [](Site&) { game::TimeOutGame::onTimeOutGame().Invoke(10); }},
        {"a one-time event",
         [](Site&, Extras& e) -> engine::GameObject& { return e.gift->gameObject(); },
         [](Site&) { return game::TimeOutGame::onTimeOutGame().Count(); }, 1,
         [](Site&) { game::TimeOutGame::onTimeOutGame().Invoke(10); }},
        {"a repeating event",
         [](Site&, Extras& e) -> engine::GameObject& { return e.bonus->gameObject(); },
         [](Site&) { return game::TimeOutGame::onTimeOutGame().Count(); }, 1,
         [](Site&) { game::TimeOutGame::onTimeOutGame().Invoke(10); }},
    };
    for (const Case& c : cases) {
        Site site;
        site.mine1Price = "0";
        Journal journal;
        Extras extras;
        site.Build({}, true,
                   [&](engine::Scene& s) { extras = AddExtras(s, *site.money, journal); });
        site.mine1->Upgrade(false);
        const std::size_t before = c.count(site);
        site.world->app().Destroy(c.victim(site, extras));  // between frames: freed at once
        EXPECT_EQ(c.count(site), before - c.entries) << c.subscriber;
        c.fire(site);
        site.world->Frame();
    }
}

TEST(SubscriberLifetime, LoadingTheGameSceneAgainLeavesTheClassWideOfflineListAsItWas) {
    testing_support::TestWorld world(game::scenes::BuildGameScene);
    const std::size_t once = game::TimeOutGame::onTimeOutGame().Count();
    EXPECT_GT(once, 0u);
    for (int load = 0; load < 3; ++load) {
        world.app().scenes().LoadScene(0);
        world.Frame();
        EXPECT_EQ(game::TimeOutGame::onTimeOutGame().Count(), once) << "load " << load + 2;
    }
    game::TimeOutGame::onTimeOutGame().Invoke(5);
}
