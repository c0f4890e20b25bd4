/*
 * Sets the application's frame rate target once, at the component's start.
 */
#include "game/loading/StartFPS.h"

#include "engine/app/Application.h"

namespace game {

void StartFPS::Start() {
    application().SetTargetFrameRate(kTargetFrameRate);
}

}  // namespace game
