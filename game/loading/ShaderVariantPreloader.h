#pragma once

#include "engine/render/ShaderVariantCollection.h"
#include "engine/scene/Component.h"

namespace game {

// Has the device compile the shader programs of `target` on the first frame, so the game
// scene's first frames do not stall on a compile. Reaches the render backend the program
// provides (Application::Provide<RenderBackend>); a program without one (headless) has no
// shaders to warm.
class ShaderVariantPreloader : public engine::Component {
public:
    // Authored.
    engine::ShaderVariantCollection target;
    bool warmupOnStart = true;

protected:
    void Start() override;

private:
    void WarmupShaderVariantCollection();
};

}  // namespace game
