#include "game/loading/StartGameLoading.h"

#include "engine/app/Application.h"
#include "engine/platform/services/AnalyticsService.h"

namespace game {

void StartGameLoading::Awake() {
    StartCoroutine(Loading());
}

void StartGameLoading::Start() {
    auto* analytics = application().Service<engine::AnalyticsService>();
    if (!analytics) return;
    try {
        analytics->Initialize();
    } catch (...) {
        // A service that will not start only costs us its events; the game still loads.
    }
}

engine::Routine StartGameLoading::Loading() {
    // The loading scene gets to draw its first frames before the game scene's build takes
    // the main thread.
    co_await engine::WaitForSeconds(kLoadDelaySeconds);
    operation = application().scenes().LoadSceneAsync(gameSceneID, engine::LoadSceneMode::Single);
    while (!operation->isDone) co_await engine::WaitOneFrame();
    onLoadCompleted.Invoke();
}

}  // namespace game
