/*
 * Hands out the running application's settings, or one shared fallback object when none runs.
 */
#include "engine/render/RenderSettings.h"

#include "engine/app/Application.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    if (Application::HasCurrent()) return Application::Current().Statics<RenderSettings>();
    static RenderSettings fallback;
    return fallback;
}

}  // namespace engine
