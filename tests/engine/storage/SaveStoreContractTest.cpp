/*
 * Runs one set of typed tests over three stores: one in memory, one on an SQLite file and one on a
 * browser-like storage area. Each backend struct supplies Open, Reopen and a log; the fixture
 * holds the backend and the store it opened, and the tests see the store only through the
 * SaveStore interface. Tests about lasting data write, call Reopen and read again through the same
 * pointer. After a test body, any line in the backend's log fails that test, so an operation must
 * be quiet as well as correct.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/storage/MemorySaveStore.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "engine/storage/backends/WebSaveStore.h"
#include "tests/engine/storage/MemoryWebStorageArea.h"
#include "tests/engine/storage/TempFolder.h"

// The SaveStore contract, run against every backend that ships natively.

namespace {

// Reopen plays the next start of the game: a durable store is closed and opened again; the
// memory store lives on as it is, which is all it promises.
struct MemoryBackend {
    std::unique_ptr<engine::SaveStore> Open() {
        return std::make_unique<engine::MemorySaveStore>();
    }
    void Reopen(std::unique_ptr<engine::SaveStore>&) {}
    // The memory store is not given this log; the member is here because the fixture's TearDown
    // reads backend.log for whichever backend it was built with.
    engine::Log log;
};

struct SqliteBackend {
    std::unique_ptr<engine::SaveStore> Open() {
        return std::make_unique<engine::SqliteSaveStore>(folder / "save.db", log);
    }
    void Reopen(std::unique_ptr<engine::SaveStore>& store) {
        // Closing first matters: with a bare assignment, Open would build the new store while the
        // old one still had the same file open.
        store.reset();
        store = Open();
    }
    // The folder belongs to the backend and not to the store, so save.db is still there when
    // Reopen drops one store and opens the next.
    testing_support::TempFolder folder;
    engine::Log log;
};

// The browser's store over a page's local storage that outlives the page: a reopen is a reload.
struct WebBackend {
    std::unique_ptr<engine::SaveStore> Open() {
        engine::WebSaveStoreOptions options;
        // The same id is given on each Open, so a reopened store comes back as the same tab.
        options.tabId = "tab";
        return std::make_unique<engine::WebSaveStore>(area, options, log, 1000);
    }
    void Reopen(std::unique_ptr<engine::SaveStore>& store) {
        store.reset();
        store = Open();
    }
    // Shared ownership keeps the area and its contents alive after Reopen resets the store, which
    // is what lets the next store find the earlier writes.
    std::shared_ptr<testing_support::MemoryWebStorageArea> area =
        std::make_shared<testing_support::MemoryWebStorageArea>();
    engine::Log log;
};

template <typename Backend>
class SaveStoreContract : public ::testing::Test {
protected:
    // Runs after the test body but before the store member is destroyed, so lines logged by a
    // Reopen count and lines logged by the final close do not. ADD_FAILURE does not stop the loop,
    // so every logged line is reported.
    void TearDown() override {
        for (const auto& line : backend.log.Lines()) ADD_FAILURE() << "logged: " << line.text;
    }

    Backend backend;
    // Must stay below backend: members are initialised in declaration order, so Open needs a
    // finished backend, and destruction in reverse closes the store before its folder, area and
    // log go away.
    std::unique_ptr<engine::SaveStore> store = backend.Open();
};

struct BackendNames {
    template <typename Backend>
    static std::string GetName(int) {
        // Sqlite is the fallback branch, so a further type added to Backends would also be
        // reported as "Sqlite" until it gets a branch of its own.
        return std::is_same_v<Backend, MemoryBackend> ? "Memory"
               : std::is_same_v<Backend, WebBackend>  ? "Web"
                                                      : "Sqlite";
    }
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend, WebBackend>;
TYPED_TEST_SUITE(SaveStoreContract, Backends, BackendNames);

// Builds a digit string that is easy to tell from a shifted or cut one: it runs 3, 0, 7, 4, 1, 8,
// 5, 2, 9, 6 and then repeats. With a count of 300 it is far too long for any built-in integer, so
// passing it through a number would lose digits.
std::string Digits(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('0' + (i * 7 + 3) % 10);
    return text;
}

TYPED_TEST(SaveStoreContract, MissingKeyReadsAsTheGivenDefault) {
    // The fixture is a template base class, so its members are found only through this->.
    auto& store = *this->store;
    EXPECT_EQ(store.GetString("Missing"), "");
    EXPECT_EQ(store.GetString("Missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("Missing"), 0);
    EXPECT_EQ(store.GetInt("Missing", -7), -7);
    EXPECT_FALSE(store.HasKey("Missing"));
}

TYPED_TEST(SaveStoreContract, StringsReadBackByteForByte) {
    // The explicit length 10 keeps the NUL and what follows it; without it the string would end at
    // "nul". The quotes and SQL fragments would break a store that pasted values into a statement.
    const std::vector<std::string> values = {
        "",
        "0",
        Digits(300),
        "Złoto ⛏ 金 💰",
        "a'b",
        "\"quoted\" and 'single'",
        "'); DELETE FROM entries; --",
        "line\nbreak\ttab\\backslash",
        std::string("nul\0inside", 10),
        std::string(100'000, 'x'),
    };
    auto& store = *this->store;
    // All set before any is read, so one value overwriting another shows.
    for (std::size_t i = 0; i < values.size(); ++i)
        store.SetString("s" + std::to_string(i), values[i]);
    // A default string_view has a null data pointer, unlike "". It must still store an empty text,
    // not leave the key absent, hence the HasKey check and the non-empty default below.
    store.SetString("nullView", std::string_view{});
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(store.GetString("s" + std::to_string(i), "default"), values[i]) << "value #" << i;
    }
    EXPECT_TRUE(store.HasKey("nullView"));
    EXPECT_EQ(store.GetString("nullView", "default"), "");
}

TYPED_TEST(SaveStoreContract, IntsReadBackExactly) {
    const std::vector<int> values = {0, 1, -1, 42, INT_MAX, INT_MIN};
    auto& store = *this->store;
    for (std::size_t i = 0; i < values.size(); ++i)
        store.SetInt("i" + std::to_string(i), values[i]);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The default 12345 is not among the values, so a missing entry cannot pass. With the
        // usual default of 0, the first value would match even if it had never been stored.
        EXPECT_EQ(store.GetInt("i" + std::to_string(i), 12345), values[i]) << "value #" << i;
    }
}

TYPED_TEST(SaveStoreContract, KeysAreTakenLiterally) {
    // Near-twins sit side by side to expose folding, trimming, wildcards or a cut at NUL. Each key
    // stores its own index, so a collision shows as the later number: were case ignored,
    // "Currency_Money" would read "1" instead of "0".
    const std::vector<std::string> keys = {
        "Currency_Money",
        "currency_money",
        "Currency_Money ",
        " Currency_Money",
        "",
        "a'b",
        "a''b",
        "%",
        "_",
        "ключ",
        "💰",
        "x'); DROP TABLE entries; --",
        std::string("a\0b", 3),
        "a",
    };
    auto& store = *this->store;
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetString(keys[i], std::to_string(i));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store.HasKey(keys[i])) << "key #" << i;
        EXPECT_EQ(store.GetString(keys[i]), std::to_string(i)) << "key #" << i;
    }
    EXPECT_FALSE(store.HasKey("b"));
}

TYPED_TEST(SaveStoreContract, SettingAgainReplacesValueAndKind) {
    auto& store = *this->store;
    store.SetString("Name", "first");
    store.SetString("Name", "second");
    store.SetInt("Level", 1);
    store.SetInt("Level", 2);
    EXPECT_EQ(store.GetString("Name"), "second");
    EXPECT_EQ(store.GetInt("Level"), 2);

    // A key holds one value of one kind. Setting an int must displace the text, so that reading a
    // string gives the default and not the old "second".
    store.SetInt("Name", 3);
    EXPECT_EQ(store.GetInt("Name", -1), 3);
    EXPECT_EQ(store.GetString("Name", "default"), "default");
    store.SetString("Name", "back to text");
    EXPECT_EQ(store.GetString("Name"), "back to text");
    EXPECT_EQ(store.GetInt("Name", -1), -1);
}

TYPED_TEST(SaveStoreContract, ReadingTheOtherKindGivesTheDefault) {
    auto& store = *this->store;
    store.SetString("Text", "5");
    store.SetInt("Number", 5);
    // No conversion happens in either direction: the text "5" is not the int 5, although HasKey is
    // true for both keys.
    EXPECT_EQ(store.GetInt("Text", -1), -1);
    EXPECT_EQ(store.GetString("Number", "none"), "none");
    EXPECT_TRUE(store.HasKey("Text"));
    EXPECT_TRUE(store.HasKey("Number"));
}

TYPED_TEST(SaveStoreContract, DeleteKeyRemovesOnlyThatKey) {
    auto& store = *this->store;
    store.SetString("Text", "t");
    store.SetInt("Number", 9);
    store.SetString("Kept", "k");
    store.DeleteKey("Text");
    store.DeleteKey("Number");
    // Deleting a key that was never set must do nothing and log nothing, since a logged line would
    // fail the test in TearDown.
    store.DeleteKey("NeverSet");

    EXPECT_FALSE(store.HasKey("Text"));
    EXPECT_FALSE(store.HasKey("Number"));
    EXPECT_EQ(store.GetString("Text", "gone"), "gone");
    EXPECT_EQ(store.GetInt("Number", -1), -1);
    EXPECT_EQ(store.GetString("Kept"), "k");

    store.SetInt("Number", 10);
    EXPECT_EQ(store.GetInt("Number"), 10);
}

TYPED_TEST(SaveStoreContract, SetsInsideAScopeReadBackAtOnce) {
    auto& store = *this->store;
    store.SetString("Gone", "x");
    // Stays open until the end of the test, so every read below happens before the scope ends and
    // has to see sets and deletes still in progress.
    engine::SaveTransaction action(store);
    store.SetString("Currency_Money", "90");
    store.SetInt("Level", 4);
    store.DeleteKey("Gone");
    EXPECT_EQ(store.GetString("Currency_Money"), "90");
    EXPECT_EQ(store.GetInt("Level"), 4);
    EXPECT_FALSE(store.HasKey("Gone"));
    store.SetString("Currency_Money", "80");
    EXPECT_EQ(store.GetString("Currency_Money"), "80");
}

TYPED_TEST(SaveStoreContract, NestedScopesJoinTheOutermostAndSurviveTheNextStart) {
    {
        engine::SaveTransaction action(*this->store);
        this->store->SetString("Currency_Money", "50");
        {
            engine::SaveTransaction inner(*this->store);
            this->store->SetInt("Level", 1);
        }
        // Set after the inner scope has ended but inside the outer one, to show that the inner end
        // neither closes nor discards the outer scope.
        this->store->SetInt("Fuel", 7);
    }
    // The block above ends first, so the outer scope is finished before Reopen destroys the store
    // it was opened on.
    this->backend.Reopen(this->store);
    EXPECT_EQ(this->store->GetString("Currency_Money"), "50");
    EXPECT_EQ(this->store->GetInt("Level"), 1);
    EXPECT_EQ(this->store->GetInt("Fuel"), 7);
}

// What was set was announced; an exception after that must not take it back.
TYPED_TEST(SaveStoreContract, AScopeEndedByAnExceptionKeepsItsSets) {
    try {
        engine::SaveTransaction action(*this->store);
        this->store->SetString("Currency_Money", "70");
        // Unwinding destroys inner first and action second, both before the catch block is
        // entered, so the scopes end in their normal order although neither block finished.
        engine::SaveTransaction inner(*this->store);
        this->store->SetInt("Level", 3);
        throw std::runtime_error("a listener failed");
    } catch (const std::runtime_error&) {
    }
    // Shows the store is usable outside a scope again: if unwinding had left one open, this set
    // would still be waiting in it when the store is reopened.
    this->store->SetString("After", "lone");
    this->backend.Reopen(this->store);
    EXPECT_EQ(this->store->GetString("Currency_Money"), "70");
    EXPECT_EQ(this->store->GetInt("Level"), 3);
    EXPECT_EQ(this->store->GetString("After"), "lone");
}

TYPED_TEST(SaveStoreContract, EntriesListEveryKeyWithItsKindInByteOrder) {
    auto& store = *this->store;
    store.SetString("b", "0042");  // digits stay text
    store.SetInt("a", -5);
    store.SetString("", "empty key");
    store.SetString(std::string("a\0b", 3), std::string("nul\0", 4));
    store.SetString("\xC3\xA9", "accent");  // after every ASCII key
    store.SetInt("B", 1);
    store.SetString("Deleted", "x");
    store.DeleteKey("Deleted");
    {
        engine::SaveTransaction action(store);
        store.SetInt("c", 9);
    }

    const auto entries = store.Entries();
    ASSERT_TRUE(entries.has_value());
    // Unsigned byte order: "B" (0x42) precedes "a" (0x61), "a" precedes its extension "a\0b", and
    // 0xC3 comes last, where a signed char comparison would put it before the ASCII keys.
    // Comparing whole vectors checks order, kind and the absence of "Deleted" together.
    const std::vector<engine::SaveEntry> expected = {
        {"", std::string("empty key")},
        {"B", 1},
        {"a", -5},
        {std::string("a\0b", 3), std::string("nul\0", 4)},
        {"b", std::string("0042")},
        {"c", 9},
        {"\xC3\xA9", std::string("accent")},
    };
    EXPECT_EQ(*entries, expected);
}

}  // namespace
