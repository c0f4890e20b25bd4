#pragma once

#include <memory>
#include <vector>

#include "engine/render/OverlayBatch.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

class Application;
class Canvas;

// The interface of one application: its enabled canvases, the glyph atlas they share, and
// the overlay batch they build each frame for the renderer to draw over the world.
class Overlay {
public:
    static Overlay& Of(Application& app);

    // Made on first use: it reads the fonts.
    GlyphAtlas& atlas();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // Builds this frame's drawing of every enabled canvas, lowest sorting order first.
    // Allocates nothing in a frame whose texts and element count are as in the last one.
    const OverlayBatch& Build();
    const OverlayBatch& batch() const { return frame; }

private:
    void BuildOnce();

    Application* app = nullptr;
    std::unique_ptr<GlyphAtlas> glyphs;
    std::vector<Canvas*> canvases;
    OverlayBatch frame;
    std::uint64_t reportedDrops = 0;
    std::uint64_t builds = 0;
};

}  // namespace engine
