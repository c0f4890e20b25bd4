/*
 * Gives LanguageFromEnvironment a lookup into this process's environment and returns the language
 * it picks.
 */
#include "engine/platform/backends/DesktopLanguage.h"

#include <cstdlib>

#include "engine/platform/services/LocaleLanguage.h"

namespace engine {

std::string DesktopLanguage() {
    return LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
}

}  // namespace engine
