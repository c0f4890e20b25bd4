#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/ResourceCache.h"

namespace engine {

// A backend that draws nothing and writes down what a device would have been told: compiles,
// uploads, state changes and draws, with the same change tracking as the GL backend. Tests
// and benchmarks read it. Recording a steady frame allocates nothing.
class RecordingRenderBackend final : public RenderBackend {
public:
    enum class Op : std::uint8_t {
        CompileProgram,
        UploadMesh,
        UploadTexture,
        UploadInstances,
        DrawSky,
        UseProgram,
        SetRenderMode,
        SetCulling,
        BindTexture,
        DrawInstanced,
        DrawOverlay,
    };
    struct Command {
        Op op;
        ShaderProgram program = ShaderProgram::Lit;
        RenderMode mode = RenderMode::Opaque;
        bool cullBack = true;
        std::uint64_t mesh = 0;
        const Texture* texture = nullptr;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    void WarmUp() override;
    void WarmUp(ShaderProgram program) override;
    // Ready at the ask after `asksToCompile` earlier ones, as a device that compiles in the
    // background would be; 0: at once.
    bool WarmUpIfReady(ShaderProgram program) override;
    int asksToCompile = 0;
    void BeginFrame(const FrameSetup& setup) override;
    void DrawWorld(std::span<const DrawBatch> batches,
                   std::span<const InstanceData> instances) override;
    void DrawOverlay(const OverlayBatch& overlay) override;
    void EndFrame() override;

    // The commands of the last (or current) frame.
    const std::vector<Command>& Commands() const { return commands; }
    const FrameSetup& Setup() const { return setup; }
    // The instance data the last frame uploaded.
    const std::vector<InstanceData>& Instances() const { return lastInstances; }
    std::size_t Count(Op op) const;
    // The sky, the world's instanced draws and the overlay's runs of the last frame.
    std::size_t DrawCalls() const;
    // Program, render mode, culling and texture changes of the last frame.
    std::size_t StateChanges() const;
    bool IsCompiled(ShaderProgram program) const { return compiled[static_cast<int>(program)]; }
    // How often WarmUpIfReady was asked about a program.
    int Asks(ShaderProgram program) const { return asks[static_cast<int>(program)]; }
    std::uint64_t frames = 0;

private:
    void Use(ShaderProgram program);
    void Bind(const Texture* texture);

    std::vector<Command> commands;
    std::vector<InstanceData> lastInstances;
    FrameSetup setup;
    bool compiled[kShaderProgramCount] = {};
    int asks[kShaderProgramCount] = {};
    MeshCache<int> meshes;
    TextureCache<int> textures;
    // What the device was last told within this frame.
    bool haveProgram = false;
    ShaderProgram program = ShaderProgram::Lit;
    bool haveMode = false;
    RenderMode mode = RenderMode::Opaque;
    bool haveCulling = false;
    bool cullBack = true;
    bool haveTexture = false;
    const Texture* texture = nullptr;
};

}  // namespace engine
