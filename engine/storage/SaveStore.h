#pragma once

#include <string>
#include <string_view>

namespace engine {

// The persistent key-value store of strings and integers that holds all progress.
// Every Set is durable when it returns. A read or write that fails is logged by the backend
// and never throws: a failed read gives the default, a failed write leaves the old value.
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
};

}  // namespace engine
