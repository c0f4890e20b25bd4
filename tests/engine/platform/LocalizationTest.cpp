/*
 * Checks how a language code is taken from a locale name, how the environment variables are
 * searched for one, and how texts are then picked from tables. The environment is handed in as a
 * function, so the process's own variables play no part. The table tests share Make(), whose
 * German table lacks one text so that the fallback can be seen.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/platform/services/LocaleLanguage.h"
#include "engine/platform/services/TableLocalization.h"

using engine::LanguageFromEnvironment;
using engine::LanguageOfLocale;
using engine::TableLocalization;

// The code ends at the first _, -, . or @ and comes back in lower case. C and POSIX name no
// language and give an empty string, as does a part that is not made of letters, such as e1.
TEST(LocaleLanguage, TakesTheLanguagePartOfALocaleName) {
    struct Case {
        const char* locale;
        const char* language;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "de"}, {"en_US", "en"},   {"pt-BR", "pt"}, {"FR", "fr"},
        {"sr@latin", "sr"},    {"fil_PH", "fil"}, {"C", ""},       {"POSIX", ""},
        {"C.UTF-8", ""},       {"", ""},          {"e1_XX", ""},   {"../de", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

// The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG. LANGUAGE may be a list, and it:en gives its
// first entry.
TEST(LocaleLanguage, ReadsTheEnvironmentInTheOrderTheCLibraryHonoursIt) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        const char* language;
    };
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, "fr"},
        {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "es_ES"}}, "es"},
        {{{"LANG", "de_DE"}, {"LC_ALL", "es_ES"}, {"LANGUAGE", "it:en"}}, "it"},
        // An empty variable does not count; a set "C" does (and names no language).
        {{{"LANG", "de_DE"}, {"LC_ALL", ""}}, "de"},
        {{{"LANG", "de_DE"}, {"LC_ALL", "C"}}, ""},
        // LANGUAGE naming nothing usable falls through to the rest.
        {{{"LANG", "de_DE"}, {"LANGUAGE", "C"}}, "de"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // nullptr means unset, as with getenv, which keeps that apart from set but empty. The
        // returned pointers stay valid because c.env does not change during the call.
        const std::string got = LanguageFromEnvironment([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(got, c.language);
    }
}

namespace {

// The language is named before the tables are added, so whether it has texts becomes known
// afterwards.
TableLocalization Make(const std::string& language) {
    TableLocalization localization(language);
    localization.AddTexts("en", {{"hello", "Hello"}, {"bye", "Goodbye"}});
    localization.AddTexts("de", {{"hello", "Hallo"}});
    return localization;
}

}  // namespace

TEST(TableLocalization, PicksThePlayersLanguageAndFallsBackToEnglish) {
    struct Case {
        const char* language;
        const char* key;
        const char* playedLanguage;
        const char* text;
    };
    const Case cases[] = {
        {"de", "hello", "de", "Hallo"},
        {"de", "bye", "de", "Goodbye"},      // missing in German: English
        {"fr", "hello", "en", "Hello"},      // a language we do not ship: English
        {"", "hello", "en", "Hello"},        // no language from the device
        {"de", "nowhere", "de", "nowhere"},  // no language has it: the key shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.key);
        TableLocalization localization = Make(c.language);
        // This is the language in play, not the source of a text: for bye it stays de while the
        // text is English.
        EXPECT_EQ(localization.Language(), c.playedLanguage);
        EXPECT_EQ(localization.Localize(c.key), c.text);
    }
}

TEST(TableLocalization, TextsAddedAgainReplaceTheOlderOnes) {
    TableLocalization localization = Make("de");
    localization.AddTexts("de", {{"hello", "Servus"}});
    EXPECT_EQ(localization.Localize("hello"), "Servus");
    EXPECT_EQ(localization.Localize("bye"), "Goodbye");
}
