#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// The programs a backend compiles. World surfaces use Lit or Unlit (Material::shader).
enum class ShaderProgram : std::uint8_t { Lit, Unlit, Sky, Overlay };
inline constexpr int kShaderProgramCount = 4;

// What one frame is seen through, lit by and faded into.
struct FrameSetup {
    int width = 1;
    int height = 1;
    // Without a camera only the sky and the overlay are drawn.
    bool hasCamera = false;
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    // The way the sunlight travels (unit length).
    Vector3 lightDirection{0, -1, 0};
    Color lightColor = Color::White();
    RenderSettings settings;
};

// One instance of a mesh: where it is (a column-major model matrix), its colour, its
// texture's offset (x, y) and scale (z, w), and the matrix that turns its normals (the
// columns of the model's 3x3 cofactor: the inverse transpose up to a positive factor, which
// the shader's normalize removes). 132 bytes, the layout of the GL instance buffer.
struct InstanceData {
    float model[16];
    float color[4];
    float uvTransform[4];
    float normal[9];
};

// A run of instances that share everything but their instance data: one draw call.
struct DrawBatch {
    ShaderProgram program = ShaderProgram::Lit;
    RenderMode mode = RenderMode::Opaque;
    bool doubleSided = false;
    const Mesh* mesh = nullptr;
    std::shared_ptr<const Texture> texture;  // null: plain colour
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
};

// Where frames are drawn. The Renderer decides what to draw and in which order; a backend
// turns that into device calls, uploads meshes and textures the first time it meets them
// (and again when their version moves), and keeps the device's state changes to what the
// order of the batches needs. Screen pixels have their origin at the bottom left.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Compiles every shader program now, so that no frame stalls on a compile. A backend
    // that was not warmed up compiles a program the first time a frame needs it.
    virtual void WarmUp() = 0;
    // Compiles one program now. A backend without finer control compiles them all.
    virtual void WarmUp(ShaderProgram program) {
        (void)program;
        WarmUp();
    }
    // Warms one program up without stalling a frame on it: true once it is ready to draw
    // with, false while the device is still compiling it (ask again next frame). A backend
    // that cannot tell compiles it now and says true.
    virtual bool WarmUpIfReady(ShaderProgram program) {
        WarmUp(program);
        return true;
    }
    // Clears the frame and paints the sky.
    virtual void BeginFrame(const FrameSetup& setup) = 0;
    // The world: opaque batches first, then transparent ones, in the order given.
    virtual void DrawWorld(std::span<const DrawBatch> batches,
                           std::span<const InstanceData> instances) = 0;
    // The interface over the world, in screen pixels, alpha-blended, without depth.
    virtual void DrawOverlay(const OverlayBatch& overlay) = 0;
    virtual void EndFrame() = 0;
};

}  // namespace engine
