#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/storage/SaveStore.h"

namespace engine {

// A save store that lives and dies with the process: the tests' store, and the fallback when
// no file can be used. It keeps the kinds apart as the durable stores do. Its transaction
// scopes change nothing about the values (they are never durable); they are counted so a test
// can tell which sets one action made together.
class MemorySaveStore final : public SaveStore {
public:
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    std::optional<std::vector<SaveEntry>> Entries() override;
    void BeginTransaction() override;
    void EndTransaction() noexcept override;

    // Sets and deletes since creation, missing keys included, so a test can assert that
    // nothing was written.
    int WriteCount() const { return writes; }
    std::size_t KeyCount() const { return values.size(); }

    // True while a scope is open (at any depth); read it from onWrite to see whether a set
    // fell inside one.
    bool InTransaction() const { return depth > 0; }
    int TransactionDepth() const { return depth; }
    // Outermost scopes ended since creation: the commits a durable store would have made.
    int CommitCount() const { return commits; }
    // Sets and deletes made outside any scope: each one a commit of its own on disk.
    int LoneWriteCount() const { return loneWrites; }

    // Called after every set with the key, so a test can see when in a sequence a
    // value was written.
    std::function<void(std::string_view key)> onWrite;

private:
    void Wrote(std::string_view key);
    void Counted();

    std::map<std::string, SaveValue, std::less<>> values;
    int writes = 0;
    int loneWrites = 0;
    int depth = 0;
    int commits = 0;
};

}  // namespace engine
