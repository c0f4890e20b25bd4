// The rendering layer in a few dozen lines: a camera, an unlit textured plane whose texture
// offset is moved, a lit plane, and an interface overlay on top (a solid quad, a translucent
// one and a one-channel coverage quad). With --screenshot FILE it draws one frame, writes it
// and exits; with --resize W H first it resizes the window as a player would. The rendering
// test checks its pixels.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/backends/GlfwWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/backends/GlesRenderBackend.h"
#include "engine/scene/GameObject.h"

#include <stb/stb_image_write.h>

namespace {

// Eight texels in a row: the first four `first`, the others `second`, so filtering leaves
// each half a flat middle.
std::shared_ptr<engine::Texture> Halves(int channels, std::vector<std::uint8_t> first,
                                        std::vector<std::uint8_t> second) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = 8;
    texture->height = 1;
    texture->channels = channels;
    for (int i = 0; i < 8; ++i)
        for (std::uint8_t v : i < 4 ? first : second) texture->pixels.push_back(v);
    return texture;
}

// A rectangle of two triangles, in pixels from the bottom left.
void AddQuad(engine::OverlayBatch& batch, std::shared_ptr<const engine::Texture> texture, float x0,
             float y0, float x1, float y1, engine::Color color) {
    const std::size_t first = batch.vertices.size();
    const engine::OverlayVertex a{x0, y0, 0, 1, color}, b{x0, y1, 0, 0, color},
        c{x1, y1, 1, 0, color}, d{x1, y0, 1, 1, color};
    for (const auto& v : {a, b, c, a, c, d}) batch.vertices.push_back(v);
    batch.runs.push_back({std::move(texture), first, 6});
}

void BuildScene(engine::Scene& scene) {
    engine::RenderSettings& look = engine::RenderSettings::Current();
    look.fog = false;
    look.ambientSkyColor = look.ambientGroundColor = {0.1f, 0.1f, 0.1f, 1};
    auto& sun = scene.CreateGameObject("Sun").AddComponent<engine::Light>();
    sun.color = {0.5f, 0.5f, 0.5f, 1};  // shining straight along the camera's view

    auto& camera = scene.CreateGameObject("Camera").AddComponent<engine::Camera>();
    camera.fieldOfView = 90;

    // Exactly the picture's width at z = 10 (aspect 4:3), red | green, moved by half a turn.
    auto backdrop = std::make_shared<engine::Material>("Backdrop", engine::Color::White(),
                                                       engine::ShaderKind::Unlit);
    backdrop->SetMainTexture(Halves(4, {255, 0, 0, 255}, {0, 255, 0, 255}));
    backdrop->SetTextureOffset("_BaseMap", {0.5f, 0});
    auto& back = scene.CreateGameObject("Backdrop");
    back.transform().SetPosition({0, 0, 10});
    back.transform().SetEulerAngles({-90, 0, 0});
    back.AddComponent<engine::MeshRenderer>(engine::Primitives::Plane(80.0f / 3.0f, 30), backdrop);

    // A lit strip across the bottom quarter, facing the camera and the sun.
    auto grey = std::make_shared<engine::Material>("Grey", engine::Color{0.8f, 0.8f, 0.8f, 1});
    auto& strip = scene.CreateGameObject("Strip");
    strip.transform().SetPosition({0, -4.25f, 5});
    strip.transform().SetEulerAngles({-90, 0, 0});
    strip.AddComponent<engine::MeshRenderer>(engine::Primitives::Plane(20, 3.5f), grey);
}

}  // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    int resizeWidth = 0, resizeHeight = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0) screenshot = argv[i + 1];
        if (std::strcmp(argv[i], "--resize") == 0 && i + 2 < argc) {
            resizeWidth = std::atoi(argv[i + 1]);
            resizeHeight = std::atoi(argv[i + 2]);
        }
    }

    engine::Application app;
    app.log().SetEcho(true);
    engine::WindowOptions options;
    options.title = "Render sample";
    options.width = 320;
    options.height = 240;
    options.samples = 0;
    options.resizable = false;
    auto window = engine::GlfwWindow::Open(options, app.log());
    if (!window) return 1;
    engine::GlesRenderBackend backend(app.log());
    engine::Renderer renderer(backend);
    renderer.WarmUp();

    engine::OverlayBatch overlay;
    AddQuad(overlay, nullptr, 0, 0, 40, 30, {0, 1, 0, 1});
    AddQuad(overlay, nullptr, 200, 160, 300, 220, {1, 1, 1, 0.5f});
    AddQuad(overlay, Halves(1, {255}, {0}), 100, 160, 140, 220, {0, 0, 1, 1});
    auto drawing =
        app.renderSystems().Add(engine::phase::kOverlay, [&] { renderer.Render(&overlay); });

    app.scenes().AddScene("Sample", BuildScene);
    app.scenes().LoadScene(0);
    std::vector<std::uint8_t> pixels;
    if (resizeWidth > 0 && resizeHeight > 0) {
        window->RequestSize(resizeWidth, resizeHeight);
        // The new size arrives with the window system's events; frames go on meanwhile.
        for (int frame = 0; frame < 600 && window->width() != resizeWidth; ++frame) {
            window->PollEvents(app);
            app.Step(1.0 / 60.0);
            window->SwapBuffers();
        }
    }
    while (!window->CloseRequested() && !app.IsQuitting()) {
        window->PollEvents(app);
        app.Step(1.0 / 60.0);
        if (!screenshot.empty()) {
            if (!backend.ReadPixels(window->width(), window->height(), pixels)) return 1;
            const int w = window->width(), h = window->height();
            return stbi_write_png(screenshot.c_str(), w, h, 4, pixels.data(), w * 4) ? 0 : 1;
        }
        window->SwapBuffers();
    }
    return 0;
}
