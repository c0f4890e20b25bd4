#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

// Fills the Text on its own object with the localization service's text for `key` each time
// it is enabled, so an object authored inactive shows the player's language when it appears.
// Without a service (or a Text) the authored text stays.
class LocalizedText : public Component {
public:
    std::string key;

protected:
    void OnEnable() override;
};

}  // namespace engine
