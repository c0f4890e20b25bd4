#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The language part of a locale name, lower case: "de_DE.UTF-8" -> "de", "pt-BR" -> "pt",
// "fr" -> "fr". The portable locales "C" and "POSIX", an empty name and anything that does
// not start with two or three letters give "".
std::string LanguageOfLocale(std::string_view locale);

// The player's language from a POSIX environment, read through `lookup` (std::getenv on a
// desktop): the first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG that names
// a language, in the order the C library itself honours them. "" when none does.
std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& lookup);

}  // namespace engine
