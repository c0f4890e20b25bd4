#include "game/loading/ShaderVariantPreloader.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/render/RenderBackend.h"

namespace game {

void ShaderVariantPreloader::Start() {
    if (warmupOnStart && application().Service<engine::RenderBackend>())
        pending = target.programs();
}

void ShaderVariantPreloader::Update() {
    if (pending.empty()) return;
    // The first frame's Update runs before it is drawn: a program sent to compile now would be
    // in the device's queue ahead of the first frame's own.
    if (!firstFrameDrawn) {
        firstFrameDrawn = true;
        return;
    }
    auto* backend = application().Service<engine::RenderBackend>();
    if (!backend) {
        pending.clear();
        return;
    }
    std::erase_if(pending,
                  [backend](engine::ShaderProgram p) { return backend->WarmUpIfReady(p); });
}

}  // namespace game
