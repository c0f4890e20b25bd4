/*
 * Checks what a tax costs and how paying it succeeds or is refused, with money and with gems.
 * TaxOffice builds a small world with two currencies and a Tax that points at both. One journal
 * takes the payment event as well as the shortage events, so a single comparison shows what was
 * announced and that nothing else was. Every table row gets a fresh office, so no balance carries
 * over to the next row.
 */
#include <gtest/gtest.h>

#include "game/economy/Tax.h"
#include "tests/game/economy/EconomyFixture.h"

using namespace economy_test;

namespace {

// The world is declared last and so destroyed first, while the journal its listeners write to
// still exists. The onPayed listener holds this, so an office has to stay at the address where it
// was built.
struct TaxOffice {
    game::Currency* money = nullptr;
    game::Currency* gems = nullptr;
    game::Tax* tax = nullptr;
    Journal journal;
    std::unique_ptr<TestWorld> world;

    TaxOffice(const std::string& moneyStart, std::int32_t procent,
              const std::string& gemsStart = "0", std::int32_t payDonate = 0) {
        world = std::make_unique<TestWorld>([&](engine::Scene& s) {
            money = &s.CreateGameObject("Money").AddComponent<game::Currency>();
            money->currencyName = "Money";
            money->startCurrencyCount = moneyStart;
            gems = &s.CreateGameObject("Gems").AddComponent<game::Currency>();
            gems->currencyName = "Gems";
            gems->startCurrencyCount = gemsStart;
            tax = &s.CreateGameObject("Tax").AddComponent<game::Tax>();
            tax->moneyCurrency = money;
            tax->donateCurrency = gems;
            tax->procent = procent;
            tax->payDonate = payDonate;
            tax->onPayed.AddListener([this] { journal.Add("payed"); });
        });
        // The watchers need the currencies themselves, and both pointers are null until the
        // world's builder has run.
        WatchShortage(*money, journal);
        WatchShortage(*gems, journal);
    }
};

}  // namespace

// The hundreds are counted first and then multiplied by the percentage: 12345 holds 123 of them,
// times 10 gives 1230, leaving 11115. Below 100 the price is 0, yet paying still announces
// "payed".
TEST(Tax, TheMoneyDueIsTheShareOfTheWholeHundredsAndIsPaidWhenTheMoneyAllows) {
    const struct {
        const char* money;
        std::int32_t procent;
        const char* price;
        const char* left;
        Entries announced;
    } cases[] = {
        {"12345", 10, "1230", "11115", {"payed"}},
        {"99", 10, "0", "99", {"payed"}},
        {"0", 10, "0", "0", {"payed"}},
        {"100", 100, "100", "0", {"payed"}},
        {"199", 100, "100", "99", {"payed"}},
        {"123456789012345678901234567890",
         25,
         "30864197253086419725308641950",
         "92592591759259259175925925940",
         {"payed"}},
        // Above 100 percent the share can exceed the money: the currency refuses.
        {"1000", 150, "1500", "1000", {"Money short", "Money short editor"}},
        {"100", 101, "101", "100", {"Money short", "Money short editor"}},
        {"99", 150, "0", "99", {"payed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.money) + " at " + std::to_string(c.procent) + "%");
        TaxOffice office(c.money, c.procent);
        // The price is read before paying, while the balance is still the row's starting amount.
        EXPECT_EQ(office.tax->GetPrice().ToString(), c.price);
        office.tax->PayMoney();
        EXPECT_EQ(office.money->GetCurrency().ToString(), c.left);
        EXPECT_EQ(office.journal.entries, c.announced);
    }
}

// With a payDonate of 5, 6 gems leave 1 and exactly 5 leave 0. With 4 the payment is refused and
// all 4 stay.
TEST(Tax, ThePremiumPaymentTakesPayDonateOrIsRefusedBelowIt) {
    const struct {
        const char* gems;
        const char* left;
        Entries announced;
    } cases[] = {
        {"6", "1", {"payed"}},
        {"5", "0", {"payed"}},
        {"4", "4", {"Gems short", "Gems short editor"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("gems ") + c.gems);
        TaxOffice office("12345", 10, c.gems, 5);
        EXPECT_EQ(office.tax->GetDonate(), 5);
        office.tax->PayDonate();
        EXPECT_EQ(office.gems->GetCurrency().ToString(), c.left);
        EXPECT_EQ(office.money->GetCurrency(), 12345) << "the money is not touched";
        EXPECT_EQ(office.journal.entries, c.announced);
    }
}
