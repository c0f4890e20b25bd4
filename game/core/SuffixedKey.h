#pragma once

#include <string>
#include <string_view>

namespace game {

// A save key made of an authored name and a fixed suffix ("<name>_TimeLeft"), built once and
// again only when the name changes, so a per-second save does not build its key each time.
class SuffixedKey {
public:
    explicit SuffixedKey(std::string_view suffix) : suffix(suffix) {}

    const std::string& For(std::string_view name) const {
        const bool current = key.size() == name.size() + suffix.size() &&
                             std::string_view(key).substr(0, name.size()) == name;
        if (!current) {
            key.assign(name);
            key.append(suffix);
        }
        return key;
    }

private:
    std::string_view suffix;
    mutable std::string key;
};

}  // namespace game
