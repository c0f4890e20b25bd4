#pragma once

#include "engine/storage/backends/WebStorageArea.h"

namespace engine {

// The browser's window.localStorage. Every access is guarded: a browser that throws (private
// mode, storage switched off, quota full) reads as a failure, never as an exception.
class LocalStorageArea final : public WebStorageArea {
public:
    bool Get(std::string_view key, std::optional<std::string>& value) override;
    bool Set(std::string_view key, std::string_view value) override;
    bool Remove(std::string_view key) override;
    std::optional<std::vector<std::string>> Keys(std::string_view prefix) override;
};

}  // namespace engine
