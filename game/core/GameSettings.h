#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

// The save switch: while it is on, the economy reads its progress from the save store and
// writes every change back. It is a build setting: fixed before the game scene loads and
// never changed while it runs.
class GameSettings : public engine::Component {
public:
    static constexpr const char* kDefaultPrivacyUrl = "https://miningtycoon.example.com/privacy";
    static constexpr const char* kDefaultCreditsUrl = "https://miningtycoon.example.com/credits";

    // The web pages the settings sheet links to: the published game's, like its store page.
    struct LinkAddresses {
        std::string privacy = kDefaultPrivacyUrl;
        std::string credits = kDefaultCreditsUrl;
    };

    static bool GetSaveLoadGameData();
    // For the build (and the headless runner's --no-save): call before loading a scene.
    static void ConfigureBuild(bool saveLoadGameData);
    // The links' addresses: the defaults above until a build (or a test) configures others,
    // before the game scene loads; the sheet reads them when it is built.
    static const LinkAddresses& GetLinks();
    static void ConfigureLinks(LinkAddresses links);

private:
    struct BuildSettings {
        bool _saveLoadGameData = true;
        LinkAddresses links;
    };
};

}  // namespace game
