/*
 * Samples the windows' shown flags when CheckWindows is called; between calls the camera keeps its
 * last state. An empty list enables it.
 */
#include "game/ui/windows/UIWindowCameraActive.h"

#include <algorithm>

namespace game {

void UIWindowCameraActive::CheckWindows() {
    engine::Camera* camera = cam.get();
    if (!camera) return;
    const bool anyShown = std::any_of(uiWindows.begin(), uiWindows.end(), [](const auto& w) {
        const UIWindow* window = w.get();
        return window && window->IsShowed();
    });
    camera->SetEnabled(!anyShown);
}

}  // namespace game
