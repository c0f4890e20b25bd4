#pragma once

#include <string>

namespace engine {

// Texts in the player's language, by key. A key the player's language lacks is looked up in
// the fallback language; a key no language has reads as the key itself, so a missing text
// shows up on screen instead of leaving a label blank.
class LocalizationService {
public:
    virtual ~LocalizationService() = default;
    // The language in use, as a lower-case ISO 639-1 code ("en", "de").
    virtual const std::string& Language() const = 0;
    virtual std::string Localize(const std::string& key) const = 0;
};

}  // namespace engine
