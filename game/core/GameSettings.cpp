/*
 * Reads and writes one settings record kept by the current application, so a value configured here
 * is what later getter calls return.
 */
#include "game/core/GameSettings.h"

#include <utility>

#include "engine/app/Application.h"

namespace game {

bool GameSettings::GetSaveLoadGameData() {
    return engine::Application::Current().Statics<BuildSettings>()._saveLoadGameData;
}

void GameSettings::ConfigureBuild(bool saveLoadGameData) {
    engine::Application::Current().Statics<BuildSettings>()._saveLoadGameData = saveLoadGameData;
}

// Returns a reference into the shared record, so a later ConfigureLinks changes what its holder
// sees.
const GameSettings::LinkAddresses& GameSettings::GetLinks() {
    return engine::Application::Current().Statics<BuildSettings>().links;
}

// Replaces both addresses: one left unset in `links` reverts to its default.
void GameSettings::ConfigureLinks(LinkAddresses links) {
    engine::Application::Current().Statics<BuildSettings>().links = std::move(links);
}

}  // namespace game
