/*
 * Tests a currency that loads, saves and announces its amount, and the rules that react to its
 * changes. Each scene is built in a callback given to TestWorld, where the authored fields are set
 * before the currency loads. Watchers are attached only after that, so they record what the test
 * itself causes. The tests then call Add or Buy and compare the balance, the stored key
 * Currency_Money and the order of announcements. The later tests connect the same currency to
 * CurrencyEvents and check which rules fire.
 */
#include <gtest/gtest.h>

#include "game/core/GameSettings.h"
#include "game/economy/Currency.h"
#include "game/economy/CurrencyEvents.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::BigInteger;
using engine::Scene;
using game::Currency;
using testing_support::Journal;
using testing_support::TestWorld;
using Entries = std::vector<std::string>;

namespace {

// Records every announcement of a currency, in order.
struct CurrencyWatch {
    // One journal serves every handler, so its entries also show the order between different
    // events.
    Journal journal;
    void Changed(const BigInteger& v) { journal.Add("changed " + v.ToString()); }
    void Added(const BigInteger& v) { journal.Add("added " + v.ToString()); }
    void Short() { journal.Add("short"); }
    // The handlers keep this address, so the watch must not move and must be alive whenever the
    // currency announces something.
    void Attach(Currency& c) {
        c.onCurencyChanged.Add<&CurrencyWatch::Changed>(this);
        c.onCurrencyAdded.Add<&CurrencyWatch::Added>(this);
        c.onHasNotCurrency.Add<&CurrencyWatch::Short>(this);
        c.onHasNotCurrencyEditorEvent.AddListener([this] { journal.Add("editor short"); });
    }
};

// The name becomes part of the store key, here Currency_Money. The scene owns the component, so
// the returned reference is valid only while its world exists.
Currency& AddMoney(Scene& s, const std::string& start = "500") {
    auto& money = s.CreateGameObject("Money").AddComponent<Currency>();
    money.currencyName = "Money";
    money.startCurrencyCount = start;
    return money;
}

}  // namespace

TEST(Currency, LoadsTheStoredAmountOrTheStartAmountAndAnnouncesNothing) {
    // The start amount applies only when the key is missing: a stored "12abc" loads as 0, not 500.
    // Surrounding spaces and a plus sign are accepted, a negative amount is kept, and the last row
    // needs more than 64 bits.
    const struct {
        const char* stored;  // nullptr: no key
        const char* start;
        const char* expected;
    } cases[] = {{nullptr, "500", "500"},
                 {"1234", "500", "1234"},
                 {" +77 ", "500", "77"},
                 {"12abc", "500", "0"},
                 {nullptr, "oops", "0"},
                 {"-5", "500", "-5"},
                 {"123456789012345678901234567890", "0", "123456789012345678901234567890"}};
    for (const auto& c : cases) {
        TestWorld::Process process;
        // The store has to be filled before the world is constructed, because construction already
        // loads the currency.
        if (c.stored) process.store->SetString("Currency_Money", c.stored);
        Currency* money = nullptr;
        TestWorld world([&](Scene& s) { money = &AddMoney(s, c.start); }, process);
        EXPECT_EQ(money->GetCurrency().ToString(), c.expected) << (c.stored ? c.stored : "(none)");
    }
}

TEST(Currency, BuyingForExactlyTheAmountLeavesZeroAndSavesBeforeAnnouncing) {
    Currency* money = nullptr;
    TestWorld world([&](Scene& s) { money = &AddMoney(s, "500"); });
    CurrencyWatch watch;
    watch.Attach(*money);
    std::string storedWhenAnnounced;
    // Reads the store at the moment of the announcement. If Buy announced before saving, this
    // would see "none", since loading a start amount writes nothing.
    money->onCurencyChanged.Add(
        engine::Delegate<const BigInteger&>::FromCallable([&](const BigInteger&) {
            storedWhenAnnounced = world.store().GetString("Currency_Money", "none");
        }));
    EXPECT_TRUE(money->Buy(500));
    EXPECT_EQ(money->GetCurrency(), 0);
    EXPECT_EQ(storedWhenAnnounced, "0");
    EXPECT_EQ(watch.journal.entries, (Entries{"changed 0"}));
}

TEST(Currency, BuyingForOneMoreFailsAnnouncesTheShortageTwiceAndChangesNothing) {
    Currency* money = nullptr;
    TestWorld world([&](Scene& s) { money = &AddMoney(s, "500"); });
    money->Add(0);  // make sure a value is stored
    CurrencyWatch watch;
    watch.Attach(*money);
    // Counted after Add(0), so that only a write made by Buy could change it. A count also catches
    // a rewrite of the same 500, which a comparison of values would miss.
    const auto writes = world.store().WriteCount();
    EXPECT_FALSE(money->Buy(501));
    EXPECT_EQ(money->GetCurrency(), 500);
    EXPECT_EQ(world.store().WriteCount(), writes);
    EXPECT_EQ(watch.journal.entries, (Entries{"short", "editor short"}));
}

TEST(Currency, AddingZeroStillSavesAndAnnouncesChangeBeforeAddition) {
    Currency* money = nullptr;
    TestWorld world([&](Scene& s) { money = &AddMoney(s, "7"); });
    CurrencyWatch watch;
    watch.Attach(*money);
    EXPECT_FALSE(world.store().HasKey("Currency_Money"));
    money->Add(0);
    EXPECT_EQ(world.store().GetString("Currency_Money"), "7");
    EXPECT_EQ(watch.journal.entries, (Entries{"changed 7", "added 0"}));
}

TEST(Currency, WithTheSaveSwitchOffNothingIsReadOrWritten) {
    TestWorld::Process process;
    process.store->SetString("Currency_Money", "999");
    Currency* money = nullptr;
    TestWorld world(
        [&](Scene& s) {
            // The switch must be off before the currency loads. The balance of 15 is then 5 + 10,
            // with the stored 999 ignored.
            game::GameSettings::ConfigureBuild(false);
            money = &AddMoney(s, "5");
        },
        process);
    money->Add(10);
    EXPECT_EQ(money->GetCurrency(), 15);
    EXPECT_EQ(world.store().GetString("Currency_Money"), "999");
}

namespace {

struct RuleFixture {
    Journal fired;
    Currency* money = nullptr;
    std::unique_ptr<TestWorld> world;

    void Make(std::vector<game::CurrencyEvent> rules) {
        // The callback is mutable because it moves the captured rules into the component, so it
        // can supply them for one build only.
        world = std::make_unique<TestWorld>([&, rules = std::move(rules)](Scene& s) mutable {
            money = &AddMoney(s, "0");
            auto& events = s.CreateGameObject("Rules").AddComponent<game::CurrencyEvents>();
            events.currency = money;
            events.curencyEvents = std::move(rules);
            for (auto& rule : events.curencyEvents) {
                const std::string name = rule.currencyEventName_ForInspectorOnly;
                // The listener holds its own copy of the name, so it does not depend on the rule
                // record staying in place.
                rule.action.AddListener([this, name] { fired.Add(name); });
            }
        });
    }
    // Leaves repeatEvent as a record made without authored data has it, unless `once`.
    static game::CurrencyEvent Rule(std::string name, game::CurrenctEventType type,
                                    std::int64_t value, bool once = false) {
        game::CurrencyEvent rule;
        rule.currencyEventName_ForInspectorOnly = std::move(name);
        rule.currencyEventType = type;
        rule.comparedValue = value;
        if (once) rule.repeatEvent = false;
        return rule;
    }
};

}  // namespace

TEST(CurrencyEvents, ComparisonsAreStrictAndTestedOnEveryChangeInArrayOrder) {
    using T = game::CurrenctEventType;
    RuleFixture f;
    f.Make({RuleFixture::Rule("more", T::moreThen, 100),
            RuleFixture::Rule("less", T::lessThen, 100),
            RuleFixture::Rule("equal", T::equals, 100)});
    EXPECT_TRUE(f.fired.entries.empty());  // never at load time
    // The running totals are 100, 101, 99 and 99. The last step adds 0 and still fires "less", so
    // a rule responds to each change that meets it, not just to crossing the limit.
    const struct {
        std::int64_t add;
        Entries fired;
    } steps[] = {{100, {"equal"}}, {1, {"more"}}, {-2, {"less"}}, {0, {"less"}}};
    for (const auto& step : steps) {
        f.fired.Clear();
        f.money->Add(step.add);
        EXPECT_EQ(f.fired.entries, step.fired) << "after adding " << step.add;
    }
}

TEST(CurrencyEvents, ANonRepeatingRuleFiresOnceAndAnUnauthoredOneEveryTime) {
    using T = game::CurrenctEventType;
    RuleFixture f;
    f.Make({RuleFixture::Rule("once", T::moreThen, 10, /*once=*/true),
            RuleFixture::Rule("always", T::moreThen, 10),
            RuleFixture::Rule("after", T::moreThen, 10, /*once=*/true)});
    // The totals 20, 40 and 60 all exceed 10, so only the repeat setting decides who fires again.
    for (int i = 0; i < 3; ++i) f.money->Add(20);
    // Removing "once" while the first change was announced did not rob "always" or "after".
    EXPECT_EQ(f.fired.entries, (Entries{"once", "always", "after", "always", "always"}));
}
