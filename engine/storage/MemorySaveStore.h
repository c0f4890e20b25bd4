#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/storage/SaveStore.h"

namespace engine {

// A save store that lives and dies with the process: the tests' store, and the fallback when
// no file can be used. It keeps the kinds apart as the durable stores do.
class MemorySaveStore final : public SaveStore {
public:
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;

    // Sets and deletes since creation, missing keys included, so a test can assert that
    // nothing was written.
    int WriteCount() const { return writes; }
    std::size_t KeyCount() const { return values.size(); }

    // Called after every set with the key, so a test can see when in a sequence a value was
    // written.
    std::function<void(std::string_view key)> onWrite;

private:
    std::map<std::string, std::variant<std::string, int>, std::less<>> values;
    int writes = 0;
};

}  // namespace engine
