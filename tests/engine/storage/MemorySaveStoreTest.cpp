/*
 * Checks the counters that MemorySaveStore offers to tests: writes, lone writes, commits and the
 * depth of open scopes. A SaveTransaction opens a scope for as long as it lives; scopes nest, and
 * only the end of the outermost one counts as a commit. A write made with no scope open is a lone
 * write.
 */
#include "engine/storage/MemorySaveStore.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(MemorySaveStore, CountsSetsAndDeletesButNotReads) {
    engine::MemorySaveStore store;
    store.GetString("a");
    store.GetInt("a");
    store.HasKey("a");
    store.Entries();
    EXPECT_EQ(store.WriteCount(), 0);

    store.SetString("a", "1");
    store.SetString("a", "1");
    store.SetInt("b", 2);
    store.DeleteKey("missing");
    // Setting the same value again and deleting a key that does not exist count too: two sets of
    // a, one of b and one delete make 4.
    EXPECT_EQ(store.WriteCount(), 4);
    EXPECT_EQ(store.LoneWriteCount(), 4);
    EXPECT_EQ(store.KeyCount(), 2u);
}

// What a game test asserts about one action: its sets fell inside one scope, and that scope
// was one commit.
TEST(MemorySaveStore, TellsWhichSetsFellInsideOneOutermostScope) {
    engine::MemorySaveStore store;
    std::vector<std::string> seen;
    // The callback reads the store while the write is being made, so it records the scope that the
    // write fell into.
    store.onWrite = [&](std::string_view key) {
        seen.push_back(std::string(key) + (store.InTransaction() ? " in a scope" : " alone") +
                       " at depth " + std::to_string(store.TransactionDepth()));
    };
    store.SetString("Before", "x");
    {
        engine::SaveTransaction action(store);
        store.SetString("Currency_Money", "10");
        {
            engine::SaveTransaction inner(store);
            store.SetInt("Level", 2);
        }
        // The inner scope has closed here but the outer one is still open, so nothing is committed
        // yet.
        EXPECT_EQ(store.CommitCount(), 0) << "an inner scope does not commit";
    }
    store.SetString("After", "y");

    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Before alone at depth 0",
                        "Currency_Money in a scope at depth 1",
                        "Level in a scope at depth 2",
                        "After alone at depth 0",
                    }));
    EXPECT_EQ(store.CommitCount(), 1);
    // Only Before and After were written outside a scope.
    EXPECT_EQ(store.LoneWriteCount(), 2);
    EXPECT_FALSE(store.InTransaction());
}

TEST(MemorySaveStore, AScopeEndedByAnExceptionStillCountsAsOneCommit) {
    engine::MemorySaveStore store;
    try {
        engine::SaveTransaction action(store);
        store.SetString("Currency_Money", "10");
        // Unwinding destroys action before the handler runs, which closes the scope; the value set
        // in it is kept, not rolled back.
        throw std::runtime_error("announcement failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(store.InTransaction());
    EXPECT_EQ(store.CommitCount(), 1);
    EXPECT_EQ(store.GetString("Currency_Money"), "10");
}

}  // namespace
