/*
 * Looks the render backend up only when warming starts and does nothing if the application has
 * none.
 */
#include "game/loading/ShaderVariantPreloader.h"

#include "engine/app/Application.h"
#include "engine/render/RenderBackend.h"

namespace game {

void ShaderVariantPreloader::Start() {
    if (warmupOnStart) WarmupShaderVariantCollection();
}

void ShaderVariantPreloader::WarmupShaderVariantCollection() {
    if (auto* backend = application().Service<engine::RenderBackend>()) target.WarmUp(*backend);
}

}  // namespace game
