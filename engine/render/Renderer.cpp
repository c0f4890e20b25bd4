#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Seen.h"

namespace engine {

namespace {

float LargestAxisScale(const Matrix4x4& m) {
    const auto squared = [&m](int column) {
        return m.m[column * 4] * m.m[column * 4] + m.m[column * 4 + 1] * m.m[column * 4 + 1] +
               m.m[column * 4 + 2] * m.m[column * 4 + 2];
    };
    return std::sqrt(std::max({squared(0), squared(1), squared(2)}));
}

// The normal matrix of `m`'s upper 3x3, once per object rather than an inverse in every
// vertex: the cofactor's columns are the cross products of the model's columns. A mirroring
// model (negative determinant) would turn them inside out, so they are flipped back.
void NormalMatrix(const Matrix4x4& m, float out[9]) {
    const Vector3 c0{m.m[0], m.m[1], m.m[2]};
    const Vector3 c1{m.m[4], m.m[5], m.m[6]};
    const Vector3 c2{m.m[8], m.m[9], m.m[10]};
    Vector3 n0 = Vector3::Cross(c1, c2);
    Vector3 n1 = Vector3::Cross(c2, c0);
    Vector3 n2 = Vector3::Cross(c0, c1);
    if (Vector3::Dot(c0, n0) < 0) {
        n0 = -n0;
        n1 = -n1;
        n2 = -n2;
    }
    const Vector3 columns[3] = {n0, n1, n2};
    for (int c = 0; c < 3; ++c) {
        out[c * 3] = columns[c].x;
        out[c * 3 + 1] = columns[c].y;
        out[c * 3 + 2] = columns[c].z;
    }
}

// The texture repeats, so only the fraction of an offset matters; keeping only that spares
// the GPU the precision an offset loses as a belt runs for hours.
float Wrap(float offset) {
    // Most offsets are still and already in range; floor is a library call on plain x86-64.
    if (offset >= 0 && offset < 1) return offset;
    return offset - std::floor(offset);
}

ShaderProgram ProgramFor(const Material& material) {
    return material.shader == ShaderKind::Unlit ? ShaderProgram::Unlit : ShaderProgram::Lit;
}

// A float's bits as an unsigned number in the float's order, negative below positive.
std::uint32_t Ordered(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

// Twelve bits of a texture's address, well mixed.
std::uint64_t TextureBits(const Texture* texture) {
    return (reinterpret_cast<std::uintptr_t>(texture) >> 4) * 0x9E3779B97F4A7C15ull >> 52;
}

}  // namespace

// The draw order as one number, so sorting a frame compares integers: opaque first, grouped
// by program, sidedness, texture and mesh, nearest first within a group (what a near machine
// hides is then never shaded); transparent after, farthest first so they blend over what lies
// behind them. A texture or mesh is a few bits of itself here: two that share them only cost
// a draw call more now and then, never a wrong one, as the batches compare the real ones.
std::uint64_t Renderer::DrawOrder(const Material& material, const Mesh& mesh, float depth) {
    const std::uint64_t state = static_cast<std::uint64_t>(ProgramFor(material)) << 1 |
                                static_cast<std::uint64_t>(material.doubleSided);
    const std::uint64_t texture = TextureBits(material.mainTexture().get());
    if (material.renderMode == RenderMode::Transparent)
        return 1ull << 63 | std::uint64_t{Ordered(-depth)} << 31 | state << 28 | texture << 16 |
               (mesh.Id() & 0xFFFF);
    return state << 60 | texture << 48 | (mesh.Id() & 0xFFFFF) << 28 | Ordered(depth) >> 4;
}

FrameSetup Renderer::MakeSetup(const Camera* camera) const {
    FrameSetup setup;
    setup.width = Screen::width();
    setup.height = Screen::height();
    setup.settings = RenderSettings::Current();
    if (const Light* light = Light::main()) {
        setup.lightDirection = light->Direction();
        const float i = light->intensity;
        // Intensity is folded into the colour here, so the device gets a single product, whose
        // channels may exceed 1.
        setup.lightColor = {light->color.r * i, light->color.g * i, light->color.b * i, 1};
    } else {
        setup.lightDirection = setup.settings.defaultLightDirection;
        setup.lightColor = setup.settings.defaultLightColor;
    }
    const float length = setup.lightDirection.Magnitude();
    // A zero vector has no direction to normalise and would divide by zero; straight down takes
    // its place.
    setup.lightDirection = length > 0 ? setup.lightDirection / length : Vector3{0, -1, 0};
    if (camera) {
        setup.hasCamera = true;
        setup.viewProjection = camera->ViewProjectionMatrix();
        setup.cameraPosition = camera->transform().position();
    }
    return setup;
}

void Renderer::Render(const OverlayBatch* overlay) {
    BeginFrame();
    RenderWorld();
    if (overlay) RenderOverlay(*overlay);
    EndFrame();
}

void Renderer::BeginFrame() {
    stats = {};
    frameCamera = Camera::main();
    device.BeginFrame(MakeSetup(frameCamera));
}

void Renderer::RenderWorld() {
    // Without a camera the lists keep the previous frame's content, but nothing draws them and the
    // world counts stay at zero.
    if (!frameCamera) return;
    Collect(*frameCamera);
    BuildBatches();
    if (!batches.empty()) device.DrawWorld(batches, instances);
}

void Renderer::RenderOverlay(const OverlayBatch& overlay) {
    if (overlay.runs.empty()) return;
    stats.overlayRuns += static_cast<std::uint32_t>(overlay.runs.size());
    device.DrawOverlay(overlay);
}

void Renderer::EndFrame() {
    device.EndFrame();
    frameCamera = nullptr;
}

const MeshRenderer::WorldShape& Renderer::Shape(const MeshRenderer& r, const Mesh& mesh,
                                                const Transform& transform) {
    MeshRenderer::WorldShape& shape = r.worldShape;
    const std::uint64_t revision = transform.worldRevision();
    if (shape.transform == &transform && shape.transformRevision == revision &&
        shape.meshId == mesh.Id() && shape.meshVersion == mesh.Version())
        return shape;
    const Matrix4x4& model = transform.localToWorldMatrix();
    shape.transform = &transform;
    shape.transformRevision = revision;
    shape.meshId = mesh.Id();
    shape.meshVersion = mesh.Version();
    shape.centre = model.MultiplyPoint3x4(mesh.BoundsCenter());
    shape.radius = mesh.BoundsRadius() * LargestAxisScale(model);
    NormalMatrix(model, shape.normal);
    return shape;
}

void Renderer::Collect(const Camera& camera) {
    items.clear();
    MarkWorldDrawn(camera.gameObject().scene().application());
    const Matrix4x4 view = camera.ViewMatrix();
    const float tanY = std::tan(camera.fieldOfView * Quaternion::kDegToRad * 0.5f);
    const float tanX = tanY * camera.aspect();
    const float slackX = std::sqrt(1 + tanX * tanX);
    const float slackY = std::sqrt(1 + tanY * tanY);
    const std::vector<MeshRenderer*>& renderers = MeshRenderer::Enabled();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // The renderers, their objects and their meshes lie all over the heap, and the loop
        // waits on each: ask for the ones a few steps ahead while this one is looked at.
        if (i + 8 < renderers.size()) __builtin_prefetch(renderers[i + 8]);
        if (i + 4 < renderers.size()) {
            const MeshRenderer* ahead = renderers[i + 4];
            __builtin_prefetch(ahead->mesh.get());
            __builtin_prefetch(reinterpret_cast<const char*>(&ahead->gameObject().transform()) +
                               64);
        }
        const MeshRenderer* r = renderers[i];
        const Mesh* mesh = r->mesh.get();
        const Material* material = r->material.get();
        if (!mesh || !material || mesh->vertices.empty()) continue;
        ++stats.renderers;
        const Transform& transform = r->transform();
        const Matrix4x4& model = transform.localToWorldMatrix();
        const MeshRenderer::WorldShape& shape = Shape(*r, *mesh, transform);
        const Vector3 centre = view.MultiplyPoint3x4(shape.centre);
        const float radius = shape.radius;
        if (centre.z + radius < camera.nearClipPlane || centre.z - radius > camera.farClipPlane ||
            std::fabs(centre.x) - centre.z * tanX > radius * slackX ||
            std::fabs(centre.y) - centre.z * tanY > radius * slackY) {
            ++stats.culled;
            continue;
        }
        MarkSeen(r->gameObject());
        Item item;
        item.key = DrawOrder(*material, *mesh, centre.z);
        item.mesh = mesh;
        item.material = material;
        item.model = &model;
        item.normal = shape.normal;
        items.push_back(item);
    }
}

void Renderer::BuildBatches() {
    batches.clear();
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.key < b.key; });

    // Written once, in draw order, straight from the transforms' cached matrices.
    instances.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const Material& material = *item.material;
        DrawBatch* last = batches.empty() ? nullptr : &batches.back();
        if (!last || last->mode != material.renderMode || last->mesh != item.mesh ||
            last->program != ProgramFor(material) || last->doubleSided != material.doubleSided ||
            last->texture != material.mainTexture()) {
            DrawBatch batch;
            batch.program = ProgramFor(material);
            batch.mode = material.renderMode;
            batch.doubleSided = material.doubleSided;
            batch.mesh = item.mesh;
            batch.texture = material.mainTexture();
            batch.firstInstance = static_cast<std::uint32_t>(i);
            batches.push_back(std::move(batch));
            last = &batches.back();
        }
        ++last->instanceCount;
        InstanceData& instance = instances[i];
        // Fixed sizes, so the copies compile to a few moves rather than library calls.
        std::memcpy(instance.model, item.model->m, sizeof instance.model);
        const Color c = material.color;
        instance.color[0] = c.r;
        instance.color[1] = c.g;
        instance.color[2] = c.b;
        instance.color[3] = c.a;
        const Vector2 offset = material.mainTextureOffset();
        const Vector2 scale = material.mainTextureScale();
        instance.uvTransform[0] = Wrap(offset.x);
        instance.uvTransform[1] = Wrap(offset.y);
        instance.uvTransform[2] = scale.x;
        instance.uvTransform[3] = scale.y;
        std::memcpy(instance.normal, item.normal, sizeof instance.normal);
    }
    stats.instances = static_cast<std::uint32_t>(instances.size());
    stats.batches = static_cast<std::uint32_t>(batches.size());
}

}  // namespace engine
