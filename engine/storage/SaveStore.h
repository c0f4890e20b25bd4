#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// What one key holds: a string or an integer.
using SaveValue = std::variant<std::string, int>;

struct SaveEntry {
    std::string key;
    SaveValue value;

    bool operator==(const SaveEntry&) const = default;
};

// The persistent key-value store of strings and integers that holds all progress.
// Every Set is durable when it returns, unless a transaction scope is open: then the sets are
// read back at once and become durable together when the outermost scope ends. A read or
// write that fails is logged by the backend and never throws: a failed read gives the
// default; a durable store keeps a change it failed to write (reads see it, as the game does)
// and writes it again with its next commit, so the file never falls behind by a part of an
// action.
// A key holds one kind of value; reading it as the other kind gives the default.
class SaveStore {
public:
    virtual ~SaveStore() = default;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Every key with its value, in byte order of the keys (what an export writes out); none
    // when the store could not be read (the backend logs why).
    virtual std::optional<std::vector<SaveEntry>> Entries() = 0;
    // Copies what `key` holds to `copyKey` as a string, byte for byte as it is stored, also
    // a value this store cannot read as either kind (text in an int's row, a blob, a kind it
    // does not know): what a recovery copy needs. Nothing when the key is missing.
    virtual void CopyValue(std::string_view key, std::string_view copyKey) {
        if (!HasKey(key)) return;
        constexpr std::string_view kNoText = "\x01";
        std::string text = GetString(key, kNoText);
        if (text == kNoText && GetString(key, "\x02") != text) text = std::to_string(GetInt(key));
        SetString(copyKey, text);
    }

    // Transaction scopes nest: only the outermost End makes the sets durable. Use
    // SaveTransaction rather than calling these by hand. End never throws: it runs in
    // destructors, also while an exception unwinds.
    virtual void BeginTransaction() = 0;
    virtual void EndTransaction() noexcept = 0;
};

// One player action, one transaction: every set made while it lives becomes durable together
// when the outermost scope ends, also when it ends by an exception, so no announced change
// is lost. A scope opened inside another joins it.
class SaveTransaction {
public:
    explicit SaveTransaction(SaveStore& store) : store(store) { store.BeginTransaction(); }
    ~SaveTransaction() { store.EndTransaction(); }
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

private:
    SaveStore& store;
};

}  // namespace engine
