#pragma once

#include <memory>

#include "engine/routine/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/signal/EditorEvent.h"

namespace game {

// Starts the game: a moment after the loading scene appears it loads the game scene, which
// replaces the loading scene once ready, and it starts the analytics service.
class StartGameLoading : public engine::Component {
public:
    // Authored.
    int gameSceneID = 1;
    // Fires only if this component still exists when the load is done (a single-mode load
    // destroys it with its scene first, unless it was kept across loads).
    engine::EditorEvent<> onLoadCompleted;

    // The load under way, once requested (refused: the loading scene stays).
    const std::shared_ptr<engine::AsyncOperation>& loadOperation() const { return operation; }

    static constexpr double kLoadDelaySeconds = 0.2;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Loading();

    std::shared_ptr<engine::AsyncOperation> operation;
};

}  // namespace game
