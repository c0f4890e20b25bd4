#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ResourceCache.h"
#include "engine/render/backends/GlesShaders.h"

namespace engine {

// The renderer on OpenGL ES 3.0, using only what WebGL 2 also has (`#version 300 es`,
// instanced arrays, vertex array objects, sampler objects; no texture swizzles, no client
// arrays), so the browser build can share it. Needs a current context on the calling thread
// for its whole life. A program that fails to compile logs its info log once, and batches
// that need it are skipped: the frame goes on.
class GlesRenderBackend final : public RenderBackend {
public:
    // With multisampling the world is drawn into a multisampled buffer of the backend's own,
    // resolved into the window's, and the interface is drawn after the resolve, one sample
    // a pixel: the window's own buffer then needs no multisampling. 0 draws everything
    // straight into the window's buffer, multisampled or not as it was made (the browser's
    // canvas).
    explicit GlesRenderBackend(Log& log, int samples = 0);
    ~GlesRenderBackend() override;
    GlesRenderBackend(const GlesRenderBackend&) = delete;
    GlesRenderBackend& operator=(const GlesRenderBackend&) = delete;

    // Sends these programs to the device to compile in the background, in this order: what
    // the first frame draws with first, since a device that compiles in order makes a query
    // about one wait for every program sent before it.
    void StartWarmUp(std::initializer_list<ShaderProgram> first);
    void WarmUp() override;
    void WarmUp(ShaderProgram program) override;
    // With KHR_parallel_shader_compile the device says whether a program is done without
    // waiting; without it, one program a frame is finished (waited for), the rest say false.
    bool WarmUpIfReady(ShaderProgram program) override;
    void BeginFrame(const FrameSetup& setup) override;
    void DrawWorld(std::span<const DrawBatch> batches,
                   std::span<const InstanceData> instances) override;
    void DrawOverlay(const OverlayBatch& overlay) override;
    void EndFrame() override;

    // The frame drawn so far, RGBA rows from the top; call it before the buffers swap.
    // False (and a log line) when the device refuses.
    bool ReadPixels(int width, int height, std::vector<std::uint8_t>& rgbaTopDown);

    // The device's own name for itself ("OpenGL ES 3.2 Mesa ..."), for the log.
    static const char* VersionString();

private:
    // Once a frame, after the opaque world: see the sky's shader.
    void DrawSky();
    // Makes the multisampled buffer the frame's size; false (and drawing straight into the
    // window from then on) when the device cannot have it.
    bool PrepareTarget(int width, int height);
    // Once a frame, before the interface: the world's samples into the window's pixels.
    void Resolve();
    struct MeshBuffers {
        unsigned vao = 0;
        unsigned vbo = 0;
        int vertexCount = 0;
    };
    struct ProgramSlot {
        unsigned id = 0;
        unsigned vertex = 0;
        unsigned fragment = 0;
        bool started = false;
        bool checked = false;
        std::uint64_t uniformsFrame = 0;
    };

    // These take a device program (GlesProgramFor).
    void StartProgram(int gles);
    unsigned Program(int gles);
    bool ReadyWithoutStall(int gles);
    bool Use(int gles);
    void SetFrameUniforms(int gles, unsigned program);
    unsigned TextureFor(const std::shared_ptr<const Texture>& texture);
    void BindTexture(unsigned texture, unsigned sampler);
    void SetMode(RenderMode mode, bool depthTest);
    void SetCulling(bool cullBack);

    Log& log;
    FrameSetup setup;
    std::uint64_t frameNumber = 0;
    // The device answers "still compiling?" (KHR_parallel_shader_compile).
    bool parallelCompile = false;
    // The frame in which WarmUpIfReady last waited for a program, without the extension.
    std::uint64_t waitedInFrame = ~std::uint64_t{0};
    ProgramSlot programs[kGlesProgramCount];
    MeshCache<MeshBuffers> meshes;
    TextureCache<unsigned> textures;
    unsigned whiteTexture = 0;
    unsigned worldSampler = 0;
    unsigned overlaySampler = 0;
    unsigned instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    unsigned overlayVao = 0;
    unsigned overlayBuffer = 0;
    std::size_t overlayCapacity = 0;
    unsigned skyVao = 0;
    bool skyDrawn = false;
    // The multisampled buffer, while samples > 0.
    int samples = 0;
    unsigned targetFramebuffer = 0;
    unsigned targetColour = 0;
    unsigned targetDepth = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    bool resolved = true;
    bool resolveChecked = false;
    // What the device was last told within this frame.
    int currentProgram = -1;
    int currentMode = -1;
    int currentCulling = -1;
    unsigned currentTexture = ~0u;
    unsigned currentSampler = ~0u;
};

}  // namespace engine
