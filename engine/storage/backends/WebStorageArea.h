#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A page's key-value area of strings (the browser's local storage), as the web save store
// sees it. Every call can fail: a full quota, storage switched off in private mode, a browser
// that throws on access. The browser backend is LocalStorageArea; tests use a memory one.
class WebStorageArea {
public:
    virtual ~WebStorageArea() = default;
    // False when the area could not be read; `value` is empty when the key is missing.
    virtual bool Get(std::string_view key, std::optional<std::string>& value) = 0;
    virtual bool Set(std::string_view key, std::string_view value) = 0;
    virtual bool Remove(std::string_view key) = 0;
    // Every key that starts with `prefix`; none when the area could not be read.
    virtual std::optional<std::vector<std::string>> Keys(std::string_view prefix) = 0;
};

}  // namespace engine
