// One player action, one transaction: everything an action sets in the save store falls in
// one outermost scope, so a crash keeps all of it or none of it.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/Tax.h"
#include "game/scenes/GameScene.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
using testing_support::TransactionRecorder;

namespace {

// Runs the complete game scene for one test and finds its objects by walking the scene on each
// call, so nothing here goes stale between actions.
struct Game {
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>(game::scenes::BuildGameScene);
    engine::Application& app() { return world->app(); }

    game::BuyableObject& Named(const std::string& name) {
        for (game::BuyableObject* object : app().FindObjectsOfType<game::BuyableObject>())
            if (object->buyableObjectName == name) return *object;
        // Throws instead of returning null, because callers get a reference and use it at once; a
        // mistyped name then ends the test with that name in the message.
        throw std::runtime_error("no buyable object named " + name);
    }
    game::Equipment& Piece(const std::string& name) {
        // The cast to a reference throws std::bad_cast when the name belongs to a buyable that is
        // not an Equipment.
        return dynamic_cast<game::Equipment&>(Named(name));
    }
    game::FuelSystem& Fuel() { return *app().FindObjectOfType<game::FuelSystem>(); }
    game::Tax& Tax() { return *app().FindObjectOfType<game::Tax>(); }
};

// The outermost scopes the writes of `keys` fell in (0 for a write outside any scope).
std::set<int> ScopesOf(const TransactionRecorder& recorder, const std::set<std::string>& keys) {
    // A set folds all writes of one scope into one number: writes in scopes 4, 4, 4 give {4}, and
    // one more outside any scope gives {0, 4}, which fails the size check in the test.
    std::set<int> scopes;
    for (const auto& write : recorder.Writes())
        if (keys.empty() || keys.count(write.key)) scopes.insert(write.scope);
    return scopes;
}

std::size_t CountOf(const TransactionRecorder& recorder, const std::set<std::string>& keys) {
    std::size_t n = 0;
    // The condition is a bool, so each matching write adds 1; an empty key set matches every
    // write.
    for (const auto& write : recorder.Writes()) n += keys.empty() || keys.count(write.key);
    return n;
}

}  // namespace

TEST(SaveTransactions, EachPlayerActionSetsItsValuesInsideOneOutermostScope) {
    const std::string mine = "Mine1_Quarry", piece = "Mine1_Excavator";
    struct Action {
        const char* what;
        std::function<void(Game&)> run;
        // The keys that must go together; empty: every write the action makes.
        std::set<std::string> keys;
        std::size_t atLeast;
    };
    // The order matters, since all rows run on one Game: the mine comes before its excavator, and
    // later rows upgrade and tap the excavator bought in the second. A new row inherits whatever
    // state the rows above it leave.
    const Action actions[] = {
        {"a mine purchase", [&](Game& g) { g.Named(mine).Upgrade(false); }, {}, 2},
        {"an equipment purchase", [&](Game& g) { g.Piece(piece).Upgrade(false); }, {}, 2},
        {"an upgrade with the premium currency",
         [&](Game& g) { g.Piece(piece).Upgrade(true); },
         {},
         2},
        {"a tank upgrade", [](Game& g) { g.Fuel().Upgrade(true); }, {}, 3},
        {"a fill", [](Game& g) { g.Fuel().Fill(false); }, {}, 2},
        {"a tap", [&](Game& g) { g.Piece(piece).MakeProfit(); }, {}, 1},
        {"a tap during the bonus", [&](Game& g) { g.Piece(piece).MakeProfit(5); }, {}, 1},
        {"a tax payment in money", [](Game& g) { g.Tax().PayMoney(); }, {}, 1},
        {"a tax payment in the premium currency", [](Game& g) { g.Tax().PayDonate(); }, {}, 1},
        {"one second of fuel",
         [](Game& g) { g.world->Seconds(1); },
         {"Currency_Money", "FUEL", "FUEL_LVL"},
         3},
        {"the time away",
         [](Game& g) {
             g.world->Away(3600);
             g.app().SetFocus(false);
             g.app().SetFocus(true);
         },
         {},
         4},
    };

    Game g;
    g.world->Seconds(2);  // past the start-up frames, so a regained focus reports
    for (const Action& action : actions) {
        SCOPED_TRACE(action.what);
        TransactionRecorder& recorder = g.world->transactions();
        // Cleared before each action, so the counts and scopes below belong to this action alone.
        recorder.ClearWrites();
        action.run(g);
        EXPECT_GE(CountOf(recorder, action.keys), action.atLeast);
        const std::set<int> scopes = ScopesOf(recorder, action.keys);
        // Must be an ASSERT: the next check dereferences begin(), which is invalid on an empty
        // set.
        ASSERT_EQ(scopes.size(), 1u);
        EXPECT_NE(*scopes.begin(), 0) << "written outside any scope";
        // Back at depth 0, the action has closed every scope it opened.
        EXPECT_EQ(recorder.Depth(), 0);
    }
    EXPECT_FALSE(g.world->transactions().Unbalanced());
}

TEST(SaveTransactions, ARefusedPurchaseWritesNothing) {
    Game g;
    TransactionRecorder& recorder = g.world->transactions();
    recorder.ClearWrites();
    EXPECT_FALSE(g.Named("Mine5_DeepShaft").Upgrade(false));
    EXPECT_FALSE(g.Piece("Mine1_Wash").Upgrade(true));
    // This result is not checked, so the empty write list below is what shows the refusal.
    g.Fuel().Upgrade(false);  // 300 money it does not have
    EXPECT_TRUE(recorder.Writes().empty());
    EXPECT_EQ(recorder.Depth(), 0);
}
