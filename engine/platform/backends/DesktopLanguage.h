#pragma once

#include <string>

namespace engine {

// The desktop player's language from this process's locale environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG); "" when it names none, which plays English.
std::string DesktopLanguage();

}  // namespace engine
