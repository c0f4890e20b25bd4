#pragma once

#include <string>
#include <vector>

namespace testing_support {

// A journal that test components and callbacks write to, read back as one list.
struct Journal {
    std::vector<std::string> entries;
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    void Clear() { entries.clear(); }
    std::size_t Count(const std::string& entry) const {
        std::size_t n = 0;
        for (const auto& e : entries) n += e == entry;
        return n;
    }
};

}  // namespace testing_support
