/*
 * Holds saved values in an in-memory map and counts how they were written. Sets end in Wrote,
 * which counts and then notifies; deletes are only counted. The depth of open scopes decides
 * whether a write counts as a lone one, and closing the outermost scope counts as one commit.
 */
#include "engine/storage/MemorySaveStore.h"

#include <cassert>

namespace engine {

std::string MemorySaveStore::GetString(std::string_view key, std::string_view defaultValue) {
    const auto found = values.find(key);
    if (found == values.end()) return std::string(defaultValue);
    // Null when the key holds an integer, so a value of the other kind reads as the default.
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string(defaultValue);
}

// A key already stored is found, not built again, and its text assigned in place: the game
// sets the same few keys every second, and that must not cost the heap anything.
void MemorySaveStore::SetString(std::string_view key, std::string_view value) {
    if (const auto found = values.find(key); found == values.end())
        values.emplace(std::string(key), std::string(value));
    else if (auto* text = std::get_if<std::string>(&found->second))
        text->assign(value);
    else
        found->second = std::string(value);
    Wrote(key);
}

int MemorySaveStore::GetInt(std::string_view key, int defaultValue) {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const auto* number = std::get_if<int>(&found->second);
    return number ? *number : defaultValue;
}

void MemorySaveStore::SetInt(std::string_view key, int value) {
    if (const auto found = values.find(key); found == values.end())
        values.emplace(std::string(key), value);
    else
        found->second = value;
    Wrote(key);
}

bool MemorySaveStore::HasKey(std::string_view key) {
    return values.find(key) != values.end();
}

void MemorySaveStore::DeleteKey(std::string_view key) {
    if (const auto found = values.find(key); found != values.end()) values.erase(found);
    Counted();
}

std::optional<std::vector<SaveEntry>> MemorySaveStore::Entries() {
    std::vector<SaveEntry> entries;
    entries.reserve(values.size());
    // The map iterates in byte order of its keys, which is the order SaveStore promises.
    for (const auto& [key, value] : values) entries.push_back({key, value});
    return entries;
}

void MemorySaveStore::BeginTransaction() {
    ++depth;
}

void MemorySaveStore::EndTransaction() noexcept {
    assert(depth > 0 && "EndTransaction without BeginTransaction");
    if (depth == 0) return;
    // Begin, Begin, End, End takes depth through 1, 2, 1, 0 and counts one commit, even if nothing
    // was set.
    if (--depth == 0) ++commits;
}

void MemorySaveStore::Wrote(std::string_view key) {
    // Counted first, so a callback that reads WriteCount() finds this set included.
    Counted();
    if (onWrite) onWrite(key);
}

void MemorySaveStore::Counted() {
    ++writes;
    if (depth == 0) ++loneWrites;
}

}  // namespace engine
