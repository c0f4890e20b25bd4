#pragma once

#include <string>
#include <string_view>

namespace engine {

// The persistent key-value store of strings and integers that holds all progress.
// Every Set is durable when it returns, unless a transaction scope is open: then the sets are
// read back at once and become durable together when the outermost scope ends. A read or
// write that fails is logged by the backend and never throws: a failed read gives the
// default, a failed write leaves the old value.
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

    // Transaction scopes nest: only the outermost End makes the sets durable. Use
    // SaveTransaction rather than calling these by hand. A store without transactions (one
    // that lives in memory) keeps the defaults.
    virtual void BeginTransaction() {}
    virtual void EndTransaction() {}
};

// One player action, one transaction: every set made while it lives becomes durable together
// when the outermost scope ends, also when it ends by an exception, so no announced change
// is lost.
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
