/*
 * Keeps one key-to-text table per language and picks the language at lookup time, so tables may be
 * added in any order. A lookup tries the language in use, then the fallback, then returns the key.
 */
#include "engine/platform/services/TableLocalization.h"

namespace engine {

TableLocalization::TableLocalization(std::string language) : requested(std::move(language)) {}

void TableLocalization::AddTexts(const std::string& language, const LocalizedTexts& texts) {
    LocalizedTexts& table = tables[language];
    for (const auto& [key, text] : texts) table[key] = text;
}

const std::string& TableLocalization::Language() const {
    // Decided on each call: the tables may arrive after the service was made.
    static const std::string fallback = kFallbackLanguage;
    // Both results outlive the call: one is a member, the other a static.
    return tables.count(requested) ? requested : fallback;
}

std::string TableLocalization::Localize(const std::string& key) const {
    for (const std::string& language : {Language(), std::string(kFallbackLanguage)}) {
        auto table = tables.find(language);
        if (table == tables.end()) continue;
        auto text = table->second.find(key);
        // An empty text counts as found and stops the search.
        if (text != table->second.end()) return text->second;
    }
    return key;
}

}  // namespace engine
