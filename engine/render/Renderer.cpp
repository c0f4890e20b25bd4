#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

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
    return offset - std::floor(offset);
}

ShaderProgram ProgramFor(const Material& material) {
    return material.shader == ShaderKind::Unlit ? ShaderProgram::Unlit : ShaderProgram::Lit;
}

}  // namespace

FrameSetup Renderer::MakeSetup(const Camera* camera) const {
    FrameSetup setup;
    setup.width = Screen::width();
    setup.height = Screen::height();
    setup.settings = RenderSettings::Current();
    if (const Light* light = Light::main()) {
        setup.lightDirection = light->Direction();
        const float i = light->intensity;
        setup.lightColor = {light->color.r * i, light->color.g * i, light->color.b * i, 1};
    } else {
        setup.lightDirection = setup.settings.defaultLightDirection;
        setup.lightColor = setup.settings.defaultLightColor;
    }
    const float length = setup.lightDirection.Magnitude();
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

void Renderer::Collect(const Camera& camera) {
    items.clear();
    const Matrix4x4 view = camera.ViewMatrix();
    const float tanY = std::tan(camera.fieldOfView * Quaternion::kDegToRad * 0.5f);
    const float tanX = tanY * camera.aspect();
    const float slackX = std::sqrt(1 + tanX * tanX);
    const float slackY = std::sqrt(1 + tanY * tanY);
    for (const MeshRenderer* r : MeshRenderer::Enabled()) {
        const Mesh* mesh = r->mesh.get();
        const Material* material = r->material.get();
        if (!mesh || !material || mesh->vertices.empty()) continue;
        ++stats.renderers;
        const Matrix4x4& model = r->transform().localToWorldMatrix();
        const Vector3 centre = view.MultiplyPoint3x4(model.MultiplyPoint3x4(mesh->BoundsCenter()));
        const float radius = mesh->BoundsRadius() * LargestAxisScale(model);
        if (centre.z + radius < camera.nearClipPlane || centre.z - radius > camera.farClipPlane ||
            std::fabs(centre.x) - centre.z * tanX > radius * slackX ||
            std::fabs(centre.y) - centre.z * tanY > radius * slackY) {
            ++stats.culled;
            continue;
        }
        const bool transparent = material->renderMode == RenderMode::Transparent;
        Item item;
        item.mode = static_cast<std::uint32_t>(material->renderMode);
        item.depthOrder = transparent ? -centre.z : 0.0f;
        item.state = static_cast<std::uint32_t>(ProgramFor(*material)) << 1 |
                     static_cast<std::uint32_t>(material->doubleSided);
        item.texture = reinterpret_cast<std::uintptr_t>(material->mainTexture().get());
        item.meshId = mesh->Id();
        item.depth = centre.z;
        item.mesh = mesh;
        item.material = material;
        item.model = &model;
        items.push_back(item);
    }
}

void Renderer::BuildBatches() {
    batches.clear();
    // Opaque first, grouped by program, sidedness, texture and mesh, nearest first within a
    // group (what a near machine hides is then never shaded); transparent after, farthest
    // first so they blend over what lies behind them.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.mode != b.mode) return a.mode < b.mode;
        if (a.depthOrder != b.depthOrder) return a.depthOrder < b.depthOrder;
        if (a.state != b.state) return a.state < b.state;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        return a.depth < b.depth;
    });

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
        std::copy(std::begin(item.model->m), std::end(item.model->m), instance.model);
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
        NormalMatrix(*item.model, instance.normal);
    }
    stats.instances = static_cast<std::uint32_t>(instances.size());
    stats.batches = static_cast<std::uint32_t>(batches.size());
}

}  // namespace engine
