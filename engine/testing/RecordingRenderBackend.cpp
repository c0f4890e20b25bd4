/*
 * Render calls become entries in one command list, and a state command is added when the wanted
 * state differs from the last one recorded since BeginFrame. BeginFrame empties the list and
 * forgets that state, so whatever was recorded between frames is gone once the next one starts.
 * The compiled flags and the mesh and texture caches outlive the frame, so a program's compile is
 * recorded once. Use and Bind do the tracking for the draw calls, and the counters scan the list
 * afterwards.
 */
#include "engine/testing/RecordingRenderBackend.h"

#include <algorithm>

namespace engine {

void RecordingRenderBackend::WarmUp() {
    for (int p = 0; p < kShaderProgramCount; ++p) WarmUp(static_cast<ShaderProgram>(p));
}

void RecordingRenderBackend::WarmUp(ShaderProgram which) {
    const int p = static_cast<int>(which);
    if (p < 0 || p >= kShaderProgramCount || compiled[p]) return;
    compiled[p] = true;
    commands.push_back({Op::CompileProgram, which});
}

bool RecordingRenderBackend::WarmUpIfReady(ShaderProgram which) {
    const int p = static_cast<int>(which);
    if (p < 0 || p >= kShaderProgramCount) return true;
    if (compiled[p]) return true;
    // The count rises after the comparison: with asksToCompile at 2, the first two asks (counts 0
    // and 1) answer false and the third compiles. Asks about a program already compiled return
    // above and are not counted.
    if (asks[p]++ < asksToCompile) return false;
    WarmUp(which);
    return true;
}

void RecordingRenderBackend::BeginFrame(const FrameSetup& frame) {
    commands.clear();
    setup = frame;
    // These must be reset before Use below, or a frame following one that ended on the sky program
    // would lack its UseProgram.
    haveProgram = haveMode = haveCulling = haveTexture = false;
    Use(ShaderProgram::Sky);
    commands.push_back({Op::DrawSky, ShaderProgram::Sky});
}

// A program that was not warmed up compiles at its first use, so a missed warm-up shows as a
// CompileProgram inside the frame.
void RecordingRenderBackend::Use(ShaderProgram p) {
    if (!compiled[static_cast<int>(p)]) {
        compiled[static_cast<int>(p)] = true;
        commands.push_back({Op::CompileProgram, p});
    }
    if (haveProgram && program == p) return;
    haveProgram = true;
    program = p;
    commands.push_back({Op::UseProgram, p});
}

void RecordingRenderBackend::Bind(const Texture* t) {
    // The flag tells "nothing bound yet" from "null bound": the first Bind of a frame is recorded
    // even for a null texture.
    if (haveTexture && texture == t) return;
    haveTexture = true;
    texture = t;
    Command c{Op::BindTexture};
    c.texture = t;
    commands.push_back(c);
}

void RecordingRenderBackend::DrawWorld(std::span<const DrawBatch> batches,
                                       std::span<const InstanceData> instances) {
    lastInstances.assign(instances.begin(), instances.end());
    Command upload{Op::UploadInstances};
    upload.count = static_cast<std::uint32_t>(instances.size());
    commands.push_back(upload);
    for (const DrawBatch& b : batches) {
        // Skipped before it can cause an upload or a state change.
        if (!b.mesh || b.instanceCount == 0) continue;
        if (auto [entry, stale] = meshes.Acquire(*b.mesh); stale) {
            Command c{Op::UploadMesh};
            c.mesh = b.mesh->Id();
            c.count = static_cast<std::uint32_t>(b.mesh->vertices.size());
            commands.push_back(c);
        }
        if (b.texture) {
            if (auto [entry, stale] = textures.Acquire(b.texture); stale) {
                Command c{Op::UploadTexture};
                c.texture = b.texture.get();
                commands.push_back(c);
            }
        }
        Use(b.program);
        if (!haveMode || mode != b.mode) {
            haveMode = true;
            mode = b.mode;
            Command c{Op::SetRenderMode};
            c.mode = b.mode;
            commands.push_back(c);
        }
        // The two fields are opposites, so equal values mean a change: cullBack true with
        // doubleSided true needs culling turned off.
        if (!haveCulling || cullBack == b.doubleSided) {
            haveCulling = true;
            cullBack = !b.doubleSided;
            Command c{Op::SetCulling};
            c.cullBack = cullBack;
            commands.push_back(c);
        }
        Bind(b.texture.get());
        Command draw{Op::DrawInstanced, b.program,       b.mode,          !b.doubleSided,
                     b.mesh->Id(),      b.texture.get(), b.firstInstance, b.instanceCount};
        commands.push_back(draw);
    }
}

void RecordingRenderBackend::DrawOverlay(const OverlayBatch& overlay) {
    Use(ShaderProgram::Overlay);
    if (!haveMode || mode != RenderMode::Transparent) {
        haveMode = true;
        mode = RenderMode::Transparent;
        Command c{Op::SetRenderMode};
        c.mode = mode;
        commands.push_back(c);
    }
    for (const OverlayBatch::Run& run : overlay.runs) {
        if (run.vertexCount == 0) continue;
        if (run.texture) {
            if (auto [entry, stale] = textures.Acquire(run.texture); stale) {
                Command c{Op::UploadTexture};
                c.texture = run.texture.get();
                commands.push_back(c);
            }
        }
        Bind(run.texture.get());
        Command c{Op::DrawOverlay, ShaderProgram::Overlay, RenderMode::Transparent};
        c.texture = run.texture.get();
        c.first = static_cast<std::uint32_t>(run.firstVertex);
        c.count = static_cast<std::uint32_t>(run.vertexCount);
        commands.push_back(c);
    }
}

// The commands stay readable until the next BeginFrame.
void RecordingRenderBackend::EndFrame() {
    ++frames;
}

std::size_t RecordingRenderBackend::Count(Op op) const {
    return static_cast<std::size_t>(std::count_if(commands.begin(), commands.end(),
                                                  [op](const Command& c) { return c.op == op; }));
}

std::size_t RecordingRenderBackend::DrawCalls() const {
    return Count(Op::DrawSky) + Count(Op::DrawInstanced) + Count(Op::DrawOverlay);
}

std::size_t RecordingRenderBackend::StateChanges() const {
    // Compiles and uploads are left out. A frame with no batches and no overlay still counts one,
    // the sky's program.
    return Count(Op::UseProgram) + Count(Op::SetRenderMode) + Count(Op::SetCulling) +
           Count(Op::BindTexture);
}

}  // namespace engine
