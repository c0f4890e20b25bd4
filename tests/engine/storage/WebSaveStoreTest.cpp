/*
 * Runs the browser save store against a storage area held in memory, so a test can look at the
 * stored text and make reads or writes fail. Stores opened on the same area stand for tabs or for
 * reloads of one tab, and the time is passed in, so a lock can age without waiting. The first
 * fixture lets the store guard the save by tab id and heartbeat; the second hands it a lock object
 * whose answers the test controls. Checks on the area show what was kept, checks on the store show
 * what the player sees, and the two differ whenever a store plays unsaved.
 */
#include "engine/storage/backends/WebSaveStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "tests/engine/storage/FakeSaveLock.h"
#include "tests/engine/storage/MemoryWebStorageArea.h"

// The browser's save store: what it leaves in local storage, how it fails, and two tabs.

namespace {

using engine::WebSaveStore;
using Area = testing_support::MemoryWebStorageArea;

class WebSaveStoreTest : public ::testing::Test {
protected:
    // Without `in` the store opens on the fixture's shared area; a test that breaks storage passes
    // its own, so the damage stays there.
    std::unique_ptr<WebSaveStore> Open(const std::string& tab, double nowMs,
                                       std::shared_ptr<Area> in = nullptr) {
        engine::WebSaveStoreOptions options;
        options.tabId = tab;
        return std::make_unique<WebSaveStore>(in ? in : area, options, log, nowMs);
    }

    bool Logged(engine::LogLevel level, const std::string& text) const {
        return log.Contains(level, text);
    }

    // Outlives the stores opened on it, which is what makes closing one and opening another act as
    // a page reload.
    std::shared_ptr<Area> area = std::make_shared<Area>();
    engine::Log log;
};

TEST_F(WebSaveStoreTest, EverySetIsInLocalStorageUnderTheGamesPrefixWhenItReturns) {
    auto store = Open("a", 0);
    store->SetString("Currency_Money", "120");
    // The first letter of a stored value is its type: the string 120 becomes s120, the integer 3
    // becomes i3.
    EXPECT_EQ(area->items.at("mining-tycoon/save/Currency_Money"), "s120");
    store->SetInt("Mine1_Excavator_LVL", 3);
    EXPECT_EQ(area->items.at("mining-tycoon/save/Mine1_Excavator_LVL"), "i3");
    store->DeleteKey("Currency_Money");
    EXPECT_EQ(area->items.count("mining-tycoon/save/Currency_Money"), 0u);
    // Another game on the same site is not ours to read.
    area->items["other-game/Currency_Money"] = "s5";
    // The comma makes the old store go before the new one loads, so the values checked next come
    // from storage and not from a store still open.
    auto reloaded = (store.reset(), Open("a", 0));
    EXPECT_FALSE(reloaded->HasKey("Currency_Money"));
    EXPECT_EQ(reloaded->GetInt("Mine1_Excavator_LVL"), 3);
}

TEST_F(WebSaveStoreTest, AScopeWritesItsSetsWhenTheOutermostScopeEnds) {
    auto store = Open("a", 0);
    // Counted after opening, so the difference below holds the scope's writes alone.
    const int before = area->writes;
    {
        engine::SaveTransaction outer(*store);
        store->SetString("Currency_Money", "10");
        {
            engine::SaveTransaction inner(*store);
            store->SetInt("Mine1_Excavator_LVL", 1);
        }
        // The inner scope has ended here, but its set still waits for the outer one.
        EXPECT_EQ(area->writes, before) << "nothing written before the outermost end";
        EXPECT_EQ(store->GetString("Currency_Money"), "10") << "read back at once";
    }
    // The journal of the action, its two keys, the journal's removal.
    EXPECT_EQ(area->writes, before + 4);
    EXPECT_EQ(area->items.at("mining-tycoon/save/Mine1_Excavator_LVL"), "i1");
    EXPECT_EQ(area->items.count("mining-tycoon/journal"), 0u);
}

TEST_F(WebSaveStoreTest, AFailedWriteIsLoggedOnceAndTheGameGoesOnInMemory) {
    auto store = Open("a", 0);
    store->SetString("Currency_Money", "10");
    area->failWrites = true;
    // This failed write turns the store to memory; the next set no longer tries storage, hence one
    // error line for two lost sets.
    store->SetString("Currency_Money", "20");
    store->SetString("Currency_Money", "30");
    EXPECT_EQ(store->GetString("Currency_Money"), "30") << "the game plays on";
    EXPECT_EQ(store->GetStatus(), WebSaveStore::Status::InMemory);
    EXPECT_NE(store->Notice().find("Progress cannot be kept"), std::string::npos);
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
    // Once writes work again nothing more is written: what is stored stays one whole save.
    area->failWrites = false;
    store->SetString("Mine1_Excavator_LVL", "2");
    // 10 was the last value written before the failure. Writing Mine1_Excavator_LVL now would mix
    // a new level with old money.
    EXPECT_EQ(area->items.at("mining-tycoon/save/Currency_Money"), "s10");
    EXPECT_EQ(area->items.count("mining-tycoon/save/Mine1_Excavator_LVL"), 0u);
}

TEST_F(WebSaveStoreTest, StorageThatCannotBeReadOrWrittenAtAllStartsANewGameInMemory) {
    struct Case {
        const char* what;
        bool failReads, failWrites;
    };
    for (const Case& c : {Case{"private mode refuses reads", true, false},
                          Case{"a full quota refuses writes", false, true}}) {
        auto broken = std::make_shared<Area>();
        broken->failReads = c.failReads;
        broken->failWrites = c.failWrites;
        auto store = Open("a", 0, broken);
        // The failure shows right after opening, before the game has set anything.
        EXPECT_EQ(store->GetStatus(), WebSaveStore::Status::InMemory) << c.what;
        store->SetString("Currency_Money", "5");
        EXPECT_EQ(store->GetString("Currency_Money"), "5") << c.what;
        EXPECT_FALSE(store->Notice().empty()) << c.what;
    }
}

TEST_F(WebSaveStoreTest,
       ADamagedValueReadsAsMissingIsSaidOnceAndIsCopiedAsideBeforeItsKeyIsWritten) {
    // Ways to break the format: text after a number, an unknown type letter, a percent escape cut
    // short or without hex digits, a number without digits, and one too large for a 32-bit int.
    const char* damaged[] = {"i3x", "q600", "", "s%", "s%G1", "i", "i99999999999"};
    for (std::size_t i = 0; i < std::size(damaged); ++i)
        area->items["mining-tycoon/save/Key" + std::to_string(i)] = damaged[i];
    area->items["mining-tycoon/save/Currency_Money"] = "s70";
    const auto before = area->items;
    auto store = Open("a", 0);
    EXPECT_EQ(store->GetString("Currency_Money"), "70");
    EXPECT_TRUE(store->IsKept());
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.level == engine::LogLevel::Warning;
    // One warning for each damaged entry and none for the good Currency_Money beside them.
    EXPECT_EQ(warnings, static_cast<int>(std::size(damaged)));
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        const std::string key = "Key" + std::to_string(i);
        EXPECT_FALSE(store->HasKey(key)) << damaged[i];
        EXPECT_TRUE(Logged(engine::LogLevel::Warning, "'" + key + "' cannot be read")) << key;
        // Loading must leave the damaged bytes alone, since they are the sole copy until the key
        // is set.
        EXPECT_EQ(area->items.at("mining-tycoon/save/" + key), damaged[i]) << "loading wrote it";
    }
    // The first set of a damaged key saves its old bytes under the key plus .unreadable before the
    // new value replaces them.
    for (std::size_t i = 0; i < std::size(damaged); ++i)
        store->SetInt("Key" + std::to_string(i), 1);
    // Closing and reopening proves that both the new value and the copy reached storage, not just
    // memory.
    store.reset();
    auto reloaded = Open("a", 1);
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        const std::string key = "Key" + std::to_string(i);
        EXPECT_EQ(reloaded->GetInt(key), 1);
        // The copy is an ordinary string value, so i3x reads back as i3x; the fallback tells a
        // lost copy from a kept one.
        EXPECT_EQ(reloaded->GetString(key + ".unreadable", "(none)"), damaged[i]) << key;
    }
}

TEST_F(WebSaveStoreTest, AnActionCutByAFullQuotaAtAnyWriteReloadsWholeOrNotAtAll) {
    bool sawNew = false;
    // A scope with two keys makes four writes, as the scope test counts, so cuts up to 7 cover
    // both an interrupted and a finished action.
    for (int cut = 0; cut < 8; ++cut) {
        auto fresh = std::make_shared<Area>();
        {
            auto store = Open("a", 0, fresh);
            // Declared after the store, so it ends first and commits 1000 and 0 while the store
            // still exists.
            engine::SaveTransaction before(*store);
            store->SetString("Currency_Money", "1000");
            store->SetInt("Mine1_Dumper_LVL", 0);
        }
        auto store = Open("a", 0, fresh);
        // Set once the store is open, so the allowance is spent on the purchase and not on
        // opening.
        fresh->writesLeft = cut;
        {
            engine::SaveTransaction purchase(*store);
            store->SetString("Currency_Money", "600");
            store->SetInt("Mine1_Dumper_LVL", 1);
        }
        store.reset();  // the page is gone
        // -1 lifts the limit again, so the reload can finish a journal it finds.
        fresh->writesLeft = -1;
        auto reloaded = Open("a", 1, fresh);
        const std::string state = reloaded->GetString("Currency_Money") + " " +
                                  std::to_string(reloaded->GetInt("Mine1_Dumper_LVL"));
        // 600 with level 0 would be money spent for nothing, and 1000 with level 1 a free dumper;
        // neither mix may appear.
        EXPECT_TRUE(state == "1000 0" || state == "600 1") << "cut " << cut << ": " << state;
        sawNew |= state == "600 1";
        reloaded.reset();
        EXPECT_EQ(fresh->items.count("mining-tycoon/journal"), 0u) << "applied at load";
    }
    // Without this the loop would also pass if the purchase were lost at every cut.
    EXPECT_TRUE(sawNew);
}

TEST_F(WebSaveStoreTest, ASecondTabPlaysWithoutSavingWhileTheFirstHoldsTheLock) {
    auto first = Open("a", 1000);
    first->SetString("Currency_Money", "50");
    // The lock is one second old here, still fresh, and the tab id differs, so the second tab may
    // not save.
    auto second = Open("b", 2000);
    EXPECT_EQ(second->GetStatus(), WebSaveStore::Status::OpenElsewhere);
    EXPECT_NE(second->Notice().find("open in another tab"), std::string::npos);
    EXPECT_EQ(second->GetString("Currency_Money"), "50") << "it plays from the stored values";
    second->SetString("Currency_Money", "999");
    // The second tab's 999 stays in its own memory.
    EXPECT_EQ(area->items.at("mining-tycoon/save/Currency_Money"), "s50");
    first->Heartbeat(3000);
    first->SetString("Currency_Money", "60");
    EXPECT_EQ(area->items.at("mining-tycoon/save/Currency_Money"), "s60");
    EXPECT_TRUE(first->IsKept());
}

TEST_F(WebSaveStoreTest, ATabWhoseLockWentStaleIsTakenOverAndStopsWriting) {
    auto first = Open("a", 1000);
    // The first tab was hidden: no heartbeat for longer than the lock lasts.
    auto second = Open("b", 1000 + 5000);
    EXPECT_TRUE(second->IsKept());
    // The first tab learns that it lost the lock from this heartbeat, so it must come before the
    // set below, whose 1 may not reach storage.
    first->Heartbeat(7000);
    EXPECT_EQ(first->GetStatus(), WebSaveStore::Status::OpenElsewhere);
    first->SetString("Currency_Money", "1");
    second->SetString("Currency_Money", "2");
    EXPECT_EQ(area->items.at("mining-tycoon/save/Currency_Money"), "s2");
}

TEST_F(WebSaveStoreTest, AReloadOfTheSameTabOrAClosedTabsLockDoesNotKeepTheGameOut) {
    auto first = Open("a", 1000);
    first->SetString("Currency_Money", "70");
    // Reloaded before the page could give its lock back: the tab id is the same.
    auto reloaded = Open("a", 1500);
    EXPECT_TRUE(reloaded->IsKept());
    EXPECT_EQ(reloaded->GetString("Currency_Money"), "70");
    // A page that went away gave its lock back: a new tab plays at once.
    reloaded->Release();
    auto next = Open("c", 1600);
    EXPECT_TRUE(next->IsKept());
}

TEST_F(WebSaveStoreTest, StorageFullBeforeLoadingStillShowsTheSavedProgressAndPlaysItUnsaved) {
    // The temporary store is destroyed at the end of this statement, so the value is stored and
    // the store closed before writes start to fail.
    Open("a", 0)->SetString("Currency_Money", "241000000000000");
    area->failWrites = true;
    auto store = Open("a", 10'000);
    EXPECT_EQ(store->GetString("Currency_Money"), "241000000000000");
    EXPECT_NE(store->Notice().find("Progress cannot be kept"), std::string::npos);
    store->SetString("Currency_Money", "5");
    // Writes work again before the store closes, so a store that saved its 5 on the way out would
    // be caught by the last check.
    area->failWrites = false;
    store.reset();
    EXPECT_EQ(area->items.at("mining-tycoon/save/Currency_Money"), "s241000000000000");
}

class WebSaveStoreLockTest : public WebSaveStoreTest {
protected:
    // Opens a tab that is guarded by the given lock object. The time stays 0 because the lock, not
    // a heartbeat's age, decides who saves.
    std::unique_ptr<WebSaveStore> Tab(std::shared_ptr<testing_support::FakeSaveLock> lock) {
        engine::WebSaveStoreOptions options;
        options.tabId = "unused with a lock";
        options.lock = std::move(lock);
        return std::make_unique<WebSaveStore>(area, options, log, 0);
    }
    // Shared by the locks of one test, so that they compete for the same save.
    std::shared_ptr<testing_support::FakeLockManager> locks =
        std::make_shared<testing_support::FakeLockManager>();
};

TEST_F(WebSaveStoreLockTest, TheTabWithTheLockSavesAnotherPlaysUnsavedAndTakesOverWhenItGetsIt) {
    auto lockA = std::make_shared<testing_support::FakeSaveLock>(locks);
    auto a = Tab(lockA);
    ASSERT_TRUE(a->IsKept());
    a->SetString("Currency_Money", "50");

    auto lockB = std::make_shared<testing_support::FakeSaveLock>(locks);
    auto b = Tab(lockB);
    EXPECT_EQ(b->GetStatus(), WebSaveStore::Status::OpenElsewhere);
    EXPECT_NE(b->Notice().find("open in another tab"), std::string::npos);
    EXPECT_EQ(b->GetString("Currency_Money"), "50") << "it plays from the stored values";
    b->SetString("Currency_Money", "70");
    b->SetInt("Mine1_Dumper_LVL", 2);
    // A heartbeat also asks for the lock again; while a holds it, b's 70 and its dumper level
    // remain in memory.
    b->Heartbeat(1000);
    EXPECT_EQ(b->GetStatus(), WebSaveStore::Status::OpenElsewhere) << "a still holds it";
    EXPECT_EQ(area->items.at("mining-tycoon/save/Currency_Money"), "s50");

    // Tab a dies without a word: the browser frees its lock, and b's next ask gets it.
    a.reset();
    // The test has its own reference, so ending the store alone would not destroy the lock.
    lockA.reset();
    area->items["mining-tycoon/save/Gone"] = "s1";  // a key only the dead tab's state had
    b->Heartbeat(2000);
    ASSERT_TRUE(b->IsKept());
    EXPECT_TRUE(b->Notice().empty());
    // On taking over, b writes the changes it made while unsaved and removes stored keys it does
    // not have.
    EXPECT_EQ(area->items.at("mining-tycoon/save/Currency_Money"), "s70");
    EXPECT_EQ(area->items.at("mining-tycoon/save/Mine1_Dumper_LVL"), "i2");
    EXPECT_EQ(area->items.count("mining-tycoon/save/Gone"), 0u) << "the save is b's state, whole";
    b->SetString("Currency_Money", "80");
    EXPECT_EQ(area->items.at("mining-tycoon/save/Currency_Money"), "s80");
}

// A reload on a busy machine: the page's first changes come before the lock's answer. The
// recovery copy of a damaged value, made by the first change of its key, must reach storage.
TEST_F(WebSaveStoreLockTest, ADamagedValueChangedBeforeTheLockIsGrantedIsSetAsideInStorage) {
    // %ZZ is no valid escape, so the value is damaged. Its copy is stored as a string: an s in
    // front and % written as %25 turn s12%ZZ into ss12%25ZZ.
    area->items["mining-tycoon/save/Currency_Money"] = "s12%ZZ";
    // Lock requests now wait until AnswerAll, which leaves room for a change in between.
    locks->deferred = true;
    auto lock = std::make_shared<testing_support::FakeSaveLock>(locks);
    auto store = Tab(lock);
    store->SetString("Currency_Money", "80");
    locks->AnswerAll();
    ASSERT_TRUE(store->IsKept());
    // The bytes it held, kept as text.
    EXPECT_EQ(area->items.at("mining-tycoon/save/Currency_Money.unreadable"), "ss12%25ZZ");
    EXPECT_EQ(area->items.at("mining-tycoon/save/Currency_Money"), "s80");
}

TEST_F(WebSaveStoreLockTest, NothingIsWrittenBeforeTheLockIsGrantedAndALateAnswerFindsNoStore) {
    locks->deferred = true;
    auto lock = std::make_shared<testing_support::FakeSaveLock>(locks);
    auto store = Tab(lock);
    EXPECT_TRUE(store->WaitingForLock());
    // Taken after opening, so it shows that the set below writes nothing while the lock is
    // pending.
    const int writes = area->writes;
    store->SetString("Currency_Money", "10");
    EXPECT_EQ(area->writes, writes);
    locks->AnswerAll();
    EXPECT_TRUE(store->IsKept());
    EXPECT_EQ(area->items.at("mining-tycoon/save/Currency_Money"), "s10")
        << "what changed while it waited is written once the lock is granted";
    store->SetString("Currency_Money", "20");
    EXPECT_EQ(area->items.at("mining-tycoon/save/Currency_Money"), "s20");

    auto other = std::make_shared<testing_support::FakeSaveLock>(locks);
    auto late = Tab(other);
    // The store goes while its request is still unanswered, so the answer arrives for a store that
    // no longer exists.
    late.reset();
    locks->AnswerAll();  // must not touch the destroyed store
    EXPECT_EQ(other->requests, 1);
}

}  // namespace
