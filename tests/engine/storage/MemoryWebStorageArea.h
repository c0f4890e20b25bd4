#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/backends/WebStorageArea.h"

namespace testing_support {

// Local storage as a page sees it: strings that are UTF-8 text up to a zero byte. It can be
// told to fail its reads or writes (private mode, a full quota), and it counts writes.
class MemoryWebStorageArea final : public engine::WebStorageArea {
public:
    bool failReads = false;
    bool failWrites = false;
    // Writes that succeed before the quota is full; -1: no quota.
    int writesLeft = -1;
    std::map<std::string, std::string, std::less<>> items;
    int writes = 0;

    bool Get(std::string_view key, std::optional<std::string>& value) override {
        value.reset();
        if (failReads) return false;
        if (auto found = items.find(key); found != items.end()) value = found->second;
        return true;
    }
    bool Set(std::string_view key, std::string_view value) override {
        ExpectText(key);
        ExpectText(value);
        if (Full()) return false;
        items[std::string(key)] = std::string(value);
        ++writes;
        return true;
    }
    bool Remove(std::string_view key) override {
        if (Full()) return false;
        if (auto found = items.find(key); found != items.end()) items.erase(found);
        ++writes;
        return true;
    }
    std::optional<std::vector<std::string>> Keys(std::string_view prefix) override {
        if (failReads) return std::nullopt;
        std::vector<std::string> keys;
        for (const auto& [key, value] : items)
            if (key.starts_with(prefix)) keys.push_back(key);
        return keys;
    }

private:
    bool Full() {
        if (failWrites || writesLeft == 0) return true;
        if (writesLeft > 0) --writesLeft;
        return false;
    }
    // What would not survive the trip through the page's strings.
    static void ExpectText(std::string_view text) {
        EXPECT_EQ(text.find('\0'), std::string_view::npos) << "a zero byte reaches local storage";
        for (unsigned char c : text)
            if (c >= 0x80) {
                // Only complete UTF-8 sequences: checked loosely, the lead bytes' range.
                EXPECT_TRUE(c >= 0xC2 || (c & 0xC0) == 0x80) << "a byte that is not UTF-8";
            }
    }
};

}  // namespace testing_support
