#pragma once

// The world, then the interface over it, drawn in the frame's render phases onto the
// recording backend, as a program with a screen draws them: what a benchmark of whole frames
// needs so that drawing is part of what it measures.

#include <memory>

#include "engine/app/Application.h"
#include "engine/render/Renderer.h"
#include "engine/testing/RecordingRenderBackend.h"
#include "engine/ui/Overlay.h"

namespace bench_support {

class RecordedDrawing {
public:
    explicit RecordedDrawing(engine::Application& app)
        : renderer(std::make_unique<engine::Renderer>(backend)) {
        renderer->WarmUp();
        world = app.renderSystems().Add(engine::phase::kWorld, [this] {
            renderer->BeginFrame();
            renderer->RenderWorld();
        });
        overlay = app.renderSystems().Add(engine::phase::kOverlay, [this, &app] {
            renderer->RenderOverlay(engine::Overlay::Of(app).Build());
            renderer->EndFrame();
        });
    }
    RecordedDrawing(const RecordedDrawing&) = delete;
    RecordedDrawing& operator=(const RecordedDrawing&) = delete;

    engine::RecordingRenderBackend backend;
    std::unique_ptr<engine::Renderer> renderer;

private:
    engine::PhaseList::Registration world;
    engine::PhaseList::Registration overlay;
};

}  // namespace bench_support
