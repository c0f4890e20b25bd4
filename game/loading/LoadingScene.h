#pragma once

#include "engine/scene/Scene.h"

namespace game::scenes {

// Object names the loading scene's tests and tools find things by.
inline constexpr const char* kLoadingSceneName = "Loading";
inline constexpr const char* kLoadingOverlayName = "LoadingOverlay";
inline constexpr const char* kLoadingTitleName = "Title";
inline constexpr const char* kLoadingTipPanelName = "TipPanel";
inline constexpr const char* kLoadingStartName = "StartGameLoading";

// The scene the game starts in: a camera-less interface at the upright-phone reference size
// with the game's title and one random tip on a panel that fades out, while the scene numbered
// `gameSceneId` loads and then replaces it. It also targets 60 frames a second and warms up
// every shader program. The tips come in the player's language when the program provides a
// TableLocalization (they are added to it here), in English otherwise.
void BuildLoadingScene(engine::Scene& scene, int gameSceneId);

}  // namespace game::scenes
