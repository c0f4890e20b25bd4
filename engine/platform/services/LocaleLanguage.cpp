#include "engine/platform/services/LocaleLanguage.h"

#include <cctype>

namespace engine {

std::string LanguageOfLocale(std::string_view locale) {
    std::string language;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (language.size() < 2 || language.size() > 3) return "";
    // "C" is one letter and already refused; "POSIX" is five.
    return language;
}

std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& lookup) {
    // LANGUAGE is a colon-separated preference list; only its first entry counts here.
    if (const char* list = lookup("LANGUAGE"); list && *list) {
        std::string_view first(list);
        first = first.substr(0, first.find(':'));
        if (std::string language = LanguageOfLocale(first); !language.empty()) return language;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (!value || !*value) continue;
        // A set LC_ALL or LC_MESSAGES wins over what follows even when it says "C".
        return LanguageOfLocale(value);
    }
    return "";
}

}  // namespace engine
