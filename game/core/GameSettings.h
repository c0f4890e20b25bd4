#pragma once

#include "engine/scene/Component.h"

namespace game {

// The save switch: while it is on, the economy reads its progress from the save store and
// writes every change back. It is a build setting: fixed before the game scene loads and
// never changed while it runs.
class GameSettings : public engine::Component {
public:
    static bool GetSaveLoadGameData();
    // For the build (and the headless runner's --no-save): call before loading a scene.
    static void ConfigureBuild(bool saveLoadGameData);

private:
    struct BuildSettings {
        bool _saveLoadGameData = true;
    };
};

}  // namespace game
