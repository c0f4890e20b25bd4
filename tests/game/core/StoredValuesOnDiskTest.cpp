// Absurd and unreadable values in a real save file, played through the whole game scene on
// the SQLite store: what the game loads, the one line it says, that loading alone leaves the
// file byte for byte as it was, and what the file holds once the game has played on. Each
// case runs in a child process with a time limit, so a value that made loading hang fails
// its case instead of hanging the suite.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/Application.h"
#include "engine/bignum/BigInteger.h"
#include "engine/platform/Log.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "engine/testing/FakeClock.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/LevelScale.h"
#include "game/scenes/GameScene.h"
#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/OtherProgram.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/ReportFields.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempFolder;

using Stored = std::variant<std::string, int>;

constexpr const char* kNone = "(none)";
constexpr const char* kEarned = "(loaded + earned)";
constexpr const char* kMoneyKey = "Currency_Money";
constexpr const char* kPieceKey = "Mine1_Excavator_LVL";

// The progress every case starts from; a case replaces one of these values or adds to them.
const std::map<std::string, Stored>& Progress() {
    static const std::map<std::string, Stored> progress = {
        {kMoneyKey, std::string("5000")},
        {"Currency_Gems", std::string("10")},
        {"Mine1_Quarry_Purchased", std::string("TRUE")},
        {kPieceKey, 3},
        {"Mine1_Dumper_LVL", 2},
        {game::FuelSystem::kFuelKey, std::string("250")},
        {game::FuelSystem::kLevelKey, 1},
    };
    return progress;
}

std::string Text(const Stored& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::to_string(std::get<int>(value));
}

struct OddValueCase {
    const char* name;
    std::string key;
    Stored stored;
    std::string loads;  // what the game reads for the key: the amount or the level
    const char* line;   // in the one warning naming the key; null: nothing is said
    // What the key holds once the game played on; kEarned: the amount loaded plus what the
    // play earned, with every digit kept.
    std::string afterPlay;
    std::optional<std::string> recovered;  // what key + ".unreadable" holds by then
    // The row as no store writes it ("kind = ..., value = ..."), put in by hand after
    // `stored`: values that are neither text nor a number.
    const char* row = nullptr;
};

std::string Digits(std::size_t count) {
    std::string digits(count, '0');
    for (std::size_t i = 0; i < count; ++i) digits[i] = static_cast<char>('1' + i % 9);
    return digits;
}

const std::string kManyDigits = Digits(10'000);
const std::string kCap = std::to_string(game::kLevelCap);

// The play after loading: two seconds of frames (the fuel burns and pays), a tap on the
// excavator and its next level bought with the premium currency, so each key below is written
// again wherever the game allows it.
const OddValueCase kCases[] = {
    {"ALevelBelowZero", kPieceKey, -5, "0", "holds the level -5, below 0; it counts as 0.", "1",
     std::nullopt},
    {"ALevelOfTenToTheEight", kPieceKey, 100'000'000, kCap,
     "holds the level 100000000, above the highest level 100000; it counts as 100000.",
     // At the cap the purchase is refused, so the stored level is never written again.
     "100000000", std::nullopt},
    {"ALevelOfTwoToTheThirtyOneMinusOne", kPieceKey, 2'147'483'647, kCap,
     "holds the level 2147483647, above the highest level 100000; it counts as 100000.",
     "2147483647", std::nullopt},
    {"ATankLevelOfTwoToTheThirtyOneMinusOne", game::FuelSystem::kLevelKey, 2'147'483'647, kCap,
     "holds the level 2147483647, above the highest level 100000; it counts as 100000.",
     // The fuel is saved with its level, so the first second of burning writes the cap back.
     kCap, std::nullopt},
    {"MoneyWithAThousandsSeparator", kMoneyKey, std::string("4,000"), "0",
     "holds '4,000', which is not an amount; it counts as 0. The old value goes to "
     "'Currency_Money.unreadable'",
     kEarned, std::string("4,000")},
    {"AnAmountOfTenThousandDigits", kMoneyKey, kManyDigits, kManyDigits, nullptr, kEarned,
     std::nullopt},
    {"AnAmountBeyondReach", kMoneyKey, Digits(20'001), "0", "beyond any amount the game reaches",
     kEarned, Digits(20'001)},
    // Rows no store writes: the recovery copy holds their bytes exactly.
    {"TextInALevelRow", kPieceKey, 0, "0", "which is not a level", "1", std::string("abc"),
     "kind = 'int', value = 'abc'"},
    {"ALevelOfAnUnknownKind", kPieceKey, 0, "0", "which is not a level", "1", std::string("2.5"),
     "kind = 'float', value = 2.5"},
    {"ALevelAsABlob", kPieceKey, 0, "0", "which is not a level", "1",
     std::string("A\xFF\0"
                 "B",
                 4),
     "kind = 'int', value = X'41FF0042'"},
    {"ALevelOfNull", kPieceKey, 0, "0", "which is not a level", "1", std::string(),
     "kind = 'int', value = NULL"},
    {"AnEmptyLevel", kPieceKey, 0, "0", "which is not a level", "1", std::string(),
     "kind = 'int', value = ''"},
    {"ALevelOfThreeBillion", kPieceKey, 0, "0", "which is not a level", "1",
     std::string("3000000000"), "kind = 'int', value = 3000000000"},
    {"MoneyAsABlob", kMoneyKey, std::string(), "0", "which is not an amount", kEarned,
     std::string("12\xFF", 3), "kind = 'string', value = X'3132FF'"},
};

void PrintTo(const OddValueCase& odd, std::ostream* out) {
    *out << odd.name;
}

// The game scene on the store at `file`, its clock fixed so that two runs agree.
std::unique_ptr<engine::Application> StartGame(const fs::path& file) {
    engine::ApplicationServices services;
    services.clock = std::make_shared<engine::FakeClock>();
    services.randomSeed = 7;
    services.makeStore = [file](engine::Log& log) {
        return std::make_shared<engine::SqliteSaveStore>(file, log);
    };
    auto app = std::make_unique<engine::Application>(services);
    app->scenes().AddScene(game::scenes::kGameSceneName, game::scenes::BuildGameScene);
    app->scenes().LoadScene(0);
    return app;
}

game::Equipment& Excavator(engine::Application& app) {
    for (game::Equipment* piece : app.FindObjectsOfType<game::Equipment>())
        if (piece->LevelKey() == kPieceKey) return *piece;
    throw std::runtime_error("no excavator in the game scene");
}

std::string Loaded(engine::Application& app, const std::string& key) {
    if (key == kMoneyKey) return app.FindObjectOfType<game::Currency>()->GetCurrency().ToString();
    if (key == game::FuelSystem::kLevelKey)
        return std::to_string(game::FuelSystem::Instance()->level);
    return std::to_string(Excavator(app).level);
}

// Runs in the child: a start that only loads, then one that plays, then a look at the file.
std::string PlayOn(const fs::path& file, const std::string& key) {
    std::ostringstream report;
    const std::string before = ReadBytes(file);
    {
        auto app = StartGame(file);
        report << "loads=" << Loaded(*app, key) << "\n";
        report << "money=" << app->FindObjectOfType<game::Currency>()->GetCurrency().ToString()
               << "\n";
        report << "fuel=" << game::FuelSystem::Instance()->GetFuel().ToString() << "\n";
        for (game::Equipment* piece : app->FindObjectsOfType<game::Equipment>())
            report << "level." << piece->LevelKey() << "=" << piece->level << "\n";
        report << "tank=" << game::FuelSystem::Instance()->level << "\n";
        for (const auto& line : app->log().Lines())
            if (line.level != engine::LogLevel::Info) report << "line=" << line.text << "\n";
    }
    report << "untouched=" << (ReadBytes(file) == before) << "\n";
    {
        auto app = StartGame(file);
        for (int frame = 0; frame < 32; ++frame) app->Step(1.0 / 16.0);
        game::Equipment& excavator = Excavator(*app);
        excavator.MakeProfit();
        excavator.Upgrade(/*donate=*/true);
        report << "moneyAfterPlay="
               << app->FindObjectOfType<game::Currency>()->GetCurrency().ToString() << "\n";
    }
    {
        engine::Log log;
        engine::SqliteSaveStore store(file, log, {.backupsKept = 0});
        const std::string text = store.GetString(key, "\x01");
        report << "afterPlay=" << (text != "\x01" ? text : std::to_string(store.GetInt(key, 0)))
               << "\n";
        report << "recovered="
               << store.GetString(game::StoredValueRecovery::RecoveryKey(key), kNone) << "\n";
        report << "integrity=" << store.IntegrityCheck() << "\n";
    }
    return report.str();
}

std::multimap<std::string, std::string> Fields(const std::string& report) {
    return testing_support::ReportFields(report);
}

std::string One(const std::multimap<std::string, std::string>& fields, const std::string& key) {
    return testing_support::OneField(fields, key);
}

class OddStoredValue : public ::testing::TestWithParam<OddValueCase> {};

TEST_P(OddStoredValue, LoadsSafelySaysSoOnceAndKeepsTheFileUntilTheGameWritesIt) {
    const OddValueCase& odd = GetParam();
    TempFolder folder;
    const fs::path file = folder / "save.db";
    {
        engine::Log log;
        engine::SqliteSaveStore store(file, log, {.backupsKept = 0});
        std::map<std::string, Stored> values = Progress();
        values[odd.key] = odd.stored;
        for (const auto& [key, value] : values) {
            if (const auto* text = std::get_if<std::string>(&value)) {
                store.SetString(key, *text);
            } else {
                store.SetInt(key, std::get<int>(value));
            }
        }
    }
    if (odd.row) {
        testing_support::OtherProgram other(file);
        const std::string sql =
            "UPDATE entries SET " + std::string(odd.row) + " WHERE key = '" + odd.key + "'";
        ASSERT_EQ(other.Run(sql.c_str()), SQLITE_OK) << sql;
    }

    const auto child = testing_support::RunInChild([&](int) { return PlayOn(file, odd.key); },
                                                   /*unprivileged=*/false);
    ASSERT_TRUE(child.started);
    ASSERT_FALSE(child.hung) << "loading or playing did not finish";
    ASSERT_FALSE(child.killed) << child.output;
    const auto fields = Fields(child.output);

    // What the game loaded: the odd value made safe, everything else as it was saved.
    EXPECT_EQ(One(fields, "loads"), odd.loads);
    for (const auto& [key, value] : Progress()) {
        if (key == odd.key) continue;
        const std::string field = key == kMoneyKey                     ? "money"
                                  : key == game::FuelSystem::kFuelKey  ? "fuel"
                                  : key == game::FuelSystem::kLevelKey ? "tank"
                                  : key.ends_with("_LVL")              ? "level." + key
                                                                       : "";
        if (!field.empty()) {
            EXPECT_EQ(One(fields, field), Text(value)) << key;
        }
    }

    // One line, naming the key, or none.
    std::vector<std::string> lines;
    const auto [from, to] = fields.equal_range("line");
    for (auto it = from; it != to; ++it) lines.push_back(it->second);
    if (odd.line) {
        ASSERT_EQ(lines.size(), 1u) << child.output;
        EXPECT_NE(lines[0].find("'" + odd.key + "'"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(odd.line), std::string::npos) << lines[0];
    } else {
        EXPECT_TRUE(lines.empty()) << child.output;
    }

    // Loading reads; it writes nothing, so the file is as it was, byte for byte.
    EXPECT_EQ(One(fields, "untouched"), "1");

    // After play: the key holds what the game wrote, or the old value where it wrote none,
    // and an unreadable value survives under its recovery key.
    if (odd.afterPlay == kEarned) {
        EXPECT_EQ(One(fields, "afterPlay"), One(fields, "moneyAfterPlay"));
        engine::BigInteger after, loaded;
        ASSERT_TRUE(engine::BigInteger::TryParse(One(fields, "afterPlay"), after));
        ASSERT_TRUE(engine::BigInteger::TryParse(odd.loads, loaded));
        // Two seconds of fuel and a tap at the excavator's level 3: a little, and not 0.
        EXPECT_GT(after - loaded, 0);
        EXPECT_LT(after - loaded, 1000);
    } else {
        EXPECT_EQ(One(fields, "afterPlay"), odd.afterPlay);
    }
    EXPECT_EQ(One(fields, "recovered"), odd.recovered.value_or(kNone));
    EXPECT_EQ(One(fields, "integrity"), "ok");
}

INSTANTIATE_TEST_SUITE_P(, OddStoredValue, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
