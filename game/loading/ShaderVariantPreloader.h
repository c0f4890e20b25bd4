#pragma once

#include <vector>

#include "engine/render/ShaderVariantCollection.h"
#include "engine/scene/Component.h"

namespace game {

// Has the device compile the shader programs of `target` behind the loading scene, so the game
// scene's first frames do not stall on a compile, without holding the loading scene's own
// first frame for them: that one draws with what it needs (the interface's program), and from
// the next frame on each frame asks the provided `RenderBackend` for the rest without waiting
// (`WarmUpIfReady`) until all are ready. A program without one (headless) has nothing to warm.
class ShaderVariantPreloader : public engine::Component {
public:
    // Authored.
    engine::ShaderVariantCollection target;
    bool warmupOnStart = true;

    // Every program of `target` is ready (at once without a backend or with warmupOnStart off).
    bool IsWarm() const { return pending.empty(); }

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<engine::ShaderProgram> pending;
    bool firstFrameDrawn = false;
};

}  // namespace game
