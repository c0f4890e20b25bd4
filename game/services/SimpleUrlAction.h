#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

// A link of the interface (the privacy policy, the studio's page): opens its address with the
// device's link opener.
class SimpleUrlAction : public engine::Component {
public:
    // Authored.
    std::string url;

    // Hands url to the link opener. An address the opener refuses, or an opener that fails,
    // changes nothing in the game: the failure is one warning line. For editor events.
    void OpenUrl();
};

}  // namespace game
