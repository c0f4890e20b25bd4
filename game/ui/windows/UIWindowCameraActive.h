#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ui/windows/UIWindow.h"

namespace game {

// Switches the world camera off while a window covers it, so the world neither draws nor
// scrolls behind the window (the scroll camera follows its camera's enabled flag).
class UIWindowCameraActive : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Camera> cam;
    std::vector<engine::Ref<UIWindow>> uiWindows;

    // Enables cam exactly when none of uiWindows is shown; windows that are gone count as
    // not shown.
    void CheckWindows();
};

}  // namespace game
