#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/SaveStore.h"

namespace testing_support {

// Sits between the game and a test's store and notes, for every set and delete, which
// transaction scope it fell in, so a test can show that one player action is one outermost
// scope. Reads and writes go through to the store underneath unchanged.
class TransactionRecorder final : public engine::SaveStore {
public:
    struct Write {
        std::string key;
        int scope;  // the number of the outermost scope it fell in; 0 outside any scope
    };

    explicit TransactionRecorder(std::shared_ptr<engine::SaveStore> inner)
        : inner(std::move(inner)) {}

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override {
        return inner->GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Note(key);
        inner->SetString(key, value);
    }
    int GetInt(std::string_view key, int defaultValue = 0) override {
        return inner->GetInt(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override {
        Note(key);
        inner->SetInt(key, value);
    }
    bool HasKey(std::string_view key) override { return inner->HasKey(key); }
    std::optional<std::vector<engine::SaveEntry>> Entries() override { return inner->Entries(); }
    void DeleteKey(std::string_view key) override {
        Note(key);
        inner->DeleteKey(key);
    }
    void BeginTransaction() override {
        if (depth++ == 0) ++outermostScopes;
        inner->BeginTransaction();
    }
    void EndTransaction() noexcept override {
        inner->EndTransaction();
        if (--depth < 0) unbalanced = true;
    }

    const std::vector<Write>& Writes() const { return writes; }
    void ClearWrites() { writes.clear(); }
    // Scopes open now, and whether an End ever came without its Begin.
    int Depth() const { return depth; }
    bool Unbalanced() const { return unbalanced; }

private:
    void Note(std::string_view key) {
        writes.push_back(Write{std::string(key), depth > 0 ? outermostScopes : 0});
    }

    std::shared_ptr<engine::SaveStore> inner;
    std::vector<Write> writes;
    int depth = 0;
    int outermostScopes = 0;
    bool unbalanced = false;
};

}  // namespace testing_support
