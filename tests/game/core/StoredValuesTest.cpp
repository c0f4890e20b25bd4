/*
 * Feeds the economy odd stored amounts and levels and checks what it reads, what it warns about
 * and what it preserves. Each row seeds a store before the site is built on it, reads the value
 * back through the game objects, then plays on so that the key is overwritten. The order of the
 * recorded writes shows that the recovery copy was made in time. A second test turns the save
 * switch off and expects the same kind of values to go unnoticed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "game/core/StoredValues.h"
#include "game/economy/LevelScale.h"
#include "tests/game/economy/EconomyFixture.h"

using namespace economy_test;

namespace {

using Stored = std::variant<std::string, int>;

// The warnings that name `key`.
std::vector<std::string> WarningsAbout(const engine::Log& log, const std::string& key) {
    std::vector<std::string> found;
    // The quotes belong to the search, so looking for 'FUEL' does not also match a warning about
    // 'FUEL_LVL'.
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning &&
            line.text.find("'" + key + "'") != std::string::npos)
            found.push_back(line.text);
    return found;
}

}  // namespace

TEST(StoredValues, AbsurdOrUnreadableAmountsAndLevelsReadSafelyAndTheUnreadableAreKept) {
    const std::string longJunk(10'000, 'x');
    const std::string manyDigits(10'000, '7');
    const struct {
        const char* what;
        std::string key;
        Stored stored;
        // What the game reads: the money, the fuel, or a level.
        std::string reads;
        // Separate from kept: a level of -5 warns because it is out of range, but it was readable
        // and so leaves no recovery copy.
        bool warns;
        std::optional<std::string> kept;  // the recovery copy once the key was written again
    } cases[] = {
        {"an amount with a separator", "Currency_Money", "4,000", "0", true, "4,000"},
        {"a number where the amount's text belongs", "Currency_Money", 77, "100000", true, "77"},
        {"a long run of junk", "Currency_Money", longJunk, "0", true, longJunk},
        {"a 10,000-digit amount", "Currency_Money", manyDigits, manyDigits, false, std::nullopt},
        {"fuel that is not a number", "FUEL", "lots", "0", true, "lots"},
        {"a level that is text", "Excavator_LVL", "five", "0", true, "five"},
        {"a level below 0", "Excavator_LVL", -5, "0", true, std::nullopt},
        {"a level of 10^8", "Excavator_LVL", 100'000'000, std::to_string(game::kLevelCap), true,
         std::nullopt},
        {"a level of 2^31 - 1", "Excavator_LVL", 2147483647, std::to_string(game::kLevelCap), true,
         std::nullopt},
        {"a readable level", "Excavator_LVL", 3, "3", false, std::nullopt},
        {"a tank level below 0", "FUEL_LVL", -5, "0", true, std::nullopt},
        {"a tank level of 2^31 - 1", "FUEL_LVL", 2147483647, std::to_string(game::kLevelCap), true,
         std::nullopt},
        {"a tank level that is text", "FUEL_LVL", "2", "0", true, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Site site;
        TestWorld::Process process;
        // The excavator unlocks only once Mine1 is owned; otherwise the Upgrade below would be
        // refused and its level never written again.
        process.store->SetString("Mine1_Purchased", "TRUE");
        // The held type picks the setter. 77 therefore lands as an int under a key that should
        // hold text, and that row expects the starting 100000 rather than 77 or 0.
        if (const auto* text = std::get_if<std::string>(&c.stored)) {
            process.store->SetString(c.key, *text);
        } else {
            process.store->SetInt(c.key, std::get<int>(c.stored));
        }
        // From here on: the creation, the first frame and the play below.
        std::vector<std::string> written;
        process.store->onWrite = [&](std::string_view key) { written.emplace_back(key); };
        TestWorld& world = site.Build(process);

        std::string read;
        if (c.key == "Currency_Money") read = site.Money().ToString();
        if (c.key == "FUEL") read = site.fuel->GetFuel().ToString();
        if (c.key == "Excavator_LVL") read = std::to_string(site.excavator->level);
        if (c.key == "FUEL_LVL") read = std::to_string(site.fuel->level);
        EXPECT_EQ(read, c.reads);
        const auto warnings = WarningsAbout(world.log(), c.key);
        ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            // Keeps the 10,000-character junk from being quoted whole in the log.
            EXPECT_LT(warnings.front().size(), 300u) << warnings.front();
        }

        // Play on until every key of the row has been written again (a level at the cap cannot
        // be); the recovery copy comes before the first of those writes.
        site.money->Add(0);
        site.fuel->Fill(false);
        // Paying with the premium currency does not depend on the money, which some rows load as
        // 0.
        site.excavator->Upgrade(/*donate=*/true);
        // The hook refers to the local list, which is destroyed before the process and the site,
        // so it must not outlive this iteration.
        world.store().onWrite = nullptr;
        const std::string recoveryKey = game::StoredValueRecovery::RecoveryKey(c.key);
        if (c.kept) {
            EXPECT_EQ(world.store().GetString(recoveryKey, "none"), *c.kept);
            const auto copied = std::find(written.begin(), written.end(), recoveryKey);
            const auto overwritten = std::find(written.begin(), written.end(), c.key);
            ASSERT_NE(overwritten, written.end());
            // If no copy was written, copied is end() and this comparison fails as well.
            EXPECT_LT(copied, overwritten);
            EXPECT_EQ(std::count(written.begin(), written.end(), recoveryKey), 1);
        } else {
            EXPECT_FALSE(world.store().HasKey(recoveryKey));
        }
    }
}

TEST(StoredValues, WithTheSaveSwitchOffNothingIsReadSoNothingIsReported) {
    Site site;
    site.saveSwitch = false;
    TestWorld::Process process;
    process.store->SetString("Currency_Money", "4,000");
    process.store->SetInt("FUEL_LVL", -5);
    TestWorld& world = site.Build(process);
    EXPECT_EQ(site.Money(), 100000);
    // A stored -5 would also load as 0, so for the tank only the absent warning shows that nothing
    // was read.
    EXPECT_EQ(site.fuel->level, 0);
    EXPECT_TRUE(WarningsAbout(world.log(), "Currency_Money").empty());
    EXPECT_TRUE(WarningsAbout(world.log(), "FUEL_LVL").empty());
}
