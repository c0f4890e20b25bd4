#include "engine/storage/MemorySaveStore.h"

namespace engine {

std::string MemorySaveStore::GetString(std::string_view key, std::string_view defaultValue) {
    const auto found = values.find(key);
    if (found == values.end()) return std::string(defaultValue);
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string(defaultValue);
}

void MemorySaveStore::SetString(std::string_view key, std::string_view value) {
    ++writes;
    values.insert_or_assign(std::string(key), std::string(value));
    if (onWrite) onWrite(key);
}

int MemorySaveStore::GetInt(std::string_view key, int defaultValue) {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const auto* number = std::get_if<int>(&found->second);
    return number ? *number : defaultValue;
}

void MemorySaveStore::SetInt(std::string_view key, int value) {
    ++writes;
    values.insert_or_assign(std::string(key), value);
    if (onWrite) onWrite(key);
}

bool MemorySaveStore::HasKey(std::string_view key) {
    return values.find(key) != values.end();
}

void MemorySaveStore::DeleteKey(std::string_view key) {
    ++writes;
    if (const auto found = values.find(key); found != values.end()) values.erase(found);
}

}  // namespace engine
