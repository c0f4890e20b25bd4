/*
 * The flag lives in the current application's statics, so the setter and getter share one value,
 * which is on by default.
 */
#include "game/core/GameSettings.h"

#include "engine/app/Application.h"

namespace game {

bool GameSettings::GetSaveLoadGameData() {
    return engine::Application::Current().Statics<BuildSettings>()._saveLoadGameData;
}

void GameSettings::ConfigureBuild(bool saveLoadGameData) {
    engine::Application::Current().Statics<BuildSettings>()._saveLoadGameData = saveLoadGameData;
}

}  // namespace game
