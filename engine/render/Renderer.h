#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class MeshRenderer;

// What the last frame drew.
struct RenderStats {
    std::uint32_t renderers = 0;  // enabled mesh renderers with a mesh and a material
    std::uint32_t culled = 0;     // of those, outside the camera's view
    std::uint32_t instances = 0;
    std::uint32_t batches = 0;  // world draw calls
    std::uint32_t overlayRuns = 0;
};

// Draws the running application's frame: the main camera's view of every enabled mesh
// renderer, then the interface overlay. Renderers that share a mesh, a texture, a program and
// a render mode are drawn together as instances of one draw call, so the whole site costs a
// few dozen calls. Transparent surfaces are drawn after the opaque ones, farthest first.
// Nothing is allocated once the lists have grown to the scene's size.
class Renderer {
public:
    explicit Renderer(RenderBackend& backend) : device(backend) {}

    // Compiles every shader program (a loading scene calls this once).
    void WarmUp() { device.WarmUp(); }

    // One frame: BeginFrame, RenderWorld, RenderOverlay (when given), EndFrame. A plain
    // call, so any host can run it in its rendering phase.
    void Render(const OverlayBatch* overlay = nullptr);

    // The same in parts, for hosts that run the world and the interface as phases of their
    // own. The overlay must come after the world, both between BeginFrame and EndFrame.
    void BeginFrame();
    void RenderWorld();
    void RenderOverlay(const OverlayBatch& overlay);
    void EndFrame();

    const RenderStats& LastFrame() const { return stats; }
    RenderBackend& backend() { return device; }

private:
    // One renderer in view, with its place in the draw order worked out once: by render
    // mode, then (transparent only) farthest first, program and sidedness, texture, mesh.
    struct Item {
        std::uint64_t key;  // DrawOrder's
        const Mesh* mesh;
        const Material* material;
        const Matrix4x4* model;
        const float* normal;  // 3x3, column by column
    };

    static std::uint64_t DrawOrder(const Material& material, const Mesh& mesh, float depth);
    FrameSetup MakeSetup(const Camera* camera) const;
    static const MeshRenderer::WorldShape& Shape(const MeshRenderer& r, const Mesh& mesh,
                                                 const Transform& transform);
    void Collect(const Camera& camera);
    void BuildBatches();

    RenderBackend& device;
    const Camera* frameCamera = nullptr;
    RenderStats stats;
    std::vector<Item> items;
    std::vector<InstanceData> instances;
    std::vector<DrawBatch> batches;
};

}  // namespace engine
