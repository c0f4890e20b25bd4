#pragma once

#include <map>
#include <string>

#include "engine/platform/services/LocalizationService.h"

namespace engine {

// Texts of one language by key.
using LocalizedTexts = std::map<std::string, std::string>;

// Localization from tables compiled into the program: texts per language, added by whoever
// ships them (a scene adds its own). English is the fallback language.
class TableLocalization final : public LocalizationService {
public:
    static constexpr const char* kFallbackLanguage = "en";

    // `language` as LanguageOfLocale gives it; "" or a language without any table plays the
    // fallback language.
    explicit TableLocalization(std::string language);

    // Adds texts to a language; a key added again takes the newer text.
    void AddTexts(const std::string& language, const LocalizedTexts& texts);

    const std::string& Language() const override;
    std::string Localize(const std::string& key) const override;

private:
    std::string requested;
    std::map<std::string, LocalizedTexts> tables;
};

}  // namespace engine
