#include <gtest/gtest.h>

#include "engine/storage/MemorySaveStore.h"

namespace {

TEST(MemorySaveStore, CountsSetsAndDeletesButNotReads) {
    engine::MemorySaveStore store;
    store.GetString("a");
    store.GetInt("a");
    store.HasKey("a");
    EXPECT_EQ(store.WriteCount(), 0);

    store.SetString("a", "1");
    store.SetString("a", "1");
    store.SetInt("b", 2);
    store.DeleteKey("missing");
    EXPECT_EQ(store.WriteCount(), 4);
    EXPECT_EQ(store.KeyCount(), 2u);
}

}  // namespace
