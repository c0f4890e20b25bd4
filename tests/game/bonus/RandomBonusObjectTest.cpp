/*
 * Checks a single bonus entry apart from the random draw: the text it shows, the currency it names
 * and the amount it pays. The entries are built by hand, and the fixture supplies a currency and a
 * save store without the view. Expected amounts are compared as strings because balances can
 * outgrow the built-in integers.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/bonus/RandomBonusObject.h"
#include "tests/game/bonus/BonusFixture.h"

using game::RandomBonusObject;
using testing_support::BonusFixture;
using Type = RandomBonusObject::RandomBonusObjectAddType;

namespace {
// An authored number that names no type, as a damaged scene could hold.
const Type kUnknown = static_cast<Type>(7);
}  // namespace

TEST(RandomBonusObject, ItsTextIsTheValueWithAPercentSignOnlyForAPercentage) {
    struct Case {
        Type type;
        std::int32_t value;
        const char* text;
    };
    // The sign of a negative value is kept, the largest 32-bit value is printed in full, and an
    // unknown type is shown as a plain number.
    for (const Case& c : {Case{Type::AddProcent, 10, "10%"}, Case{Type::AddValue, 500, "500"},
                          Case{Type::AddValue, 0, "0"}, Case{Type::AddProcent, -5, "-5%"},
                          Case{Type::AddValue, 2147483647, "2147483647"}, Case{kUnknown, 3, "3"}}) {
        const RandomBonusObject entry{nullptr, c.value, c.type};
        EXPECT_EQ(entry.GetBonusText(), c.text) << c.value;
    }
}

TEST(RandomBonusObject, APercentageDividesByAHundredFirstAndAFixedAmountAddsItself) {
    struct Case {
        Type type;
        std::int32_t value;
        const char* held;
        const char* after;
    };
    for (const Case& c : {
             // 12345 / 100 is cut to 123, and 123 times 10 is 1230; multiplying first would give
             // 1234.
             Case{Type::AddProcent, 10, "12345", "13575"},  // pays 1,230, not 1,234
             Case{Type::AddProcent, 10, "99", "99"},        // below 100 pays nothing
             Case{Type::AddProcent, 50, "100", "150"},
             Case{Type::AddProcent, 200, "1000", "3000"},
             Case{Type::AddProcent, 1, "123456789012345678901234567890",
                  "124691356902469135690246913568"},
             Case{Type::AddValue, 500, "7", "507"},
             Case{Type::AddValue, 500, "0", "500"},
             Case{kUnknown, 500, "7", "7"},
         }) {
        // The fixture's own bonus has no entries, so whatever changes the balance comes from the
        // entry built below.
        BonusFixture f({.entries = {}, .money = c.held, .withView = false});
        const RandomBonusObject entry{f.money, c.value, c.type};
        entry.AddBonus();
        EXPECT_EQ(f.Money(), c.after) << c.value << " on " << c.held;
        // For 99 the balance is unchanged but "99" is still in the store, while the unknown type
        // leaves the key without a value.
        EXPECT_EQ(f.world->store().GetString("Currency_Money"), c.type == kUnknown ? "" : c.after)
            << "a payment is saved, even of 0; an unknown type writes nothing";
    }
}

TEST(RandomBonusObject, AnEntryWithoutACurrencyHasNoNameAndPaysNothing) {
    BonusFixture f({.entries = {}, .money = "1000", .withView = false});
    // The null currency must be tolerated by both the name lookup and the payment.
    const RandomBonusObject entry{nullptr, 10, Type::AddValue};
    EXPECT_EQ(entry.GetCurrencyName(), "");
    entry.AddBonus();
    EXPECT_EQ(f.Money(), "1000");
    EXPECT_EQ(RandomBonusObject({f.donate, 1, Type::AddValue}).GetCurrencyName(), "Donate");
}
