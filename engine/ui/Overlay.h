#pragma once

#include <memory>
#include <vector>

#include "engine/input/PointerBlocker.h"
#include "engine/render/OverlayBatch.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

class Application;
class Canvas;

// The interface of one application: its enabled canvases, the glyph atlas they share, and
// the overlay batch they build each frame for the renderer to draw over the world.
//
// It is also the interface's one pointer blocker, so the pointer and the drawing go by one
// list: canvases draw in rising sorting order (equal ones in the order they were enabled) and
// the pointer tries them in the reverse of that same order, the one drawn last first.
class Overlay : public PointerBlocker {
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

    // The enabled canvases in drawing order.
    const std::vector<Canvas*>& Canvases() const;

    void Ready() const override;
    int PointerOrder() const override { return 0; }
    GameObject* PointerHitTest(Vector2 screenPoint) const override;

private:
    void BuildOnce();

    Application* app = nullptr;
    std::unique_ptr<GlyphAtlas> glyphs;
    // Kept in drawing order by whoever reads it (a sorting order may change at any time).
    mutable std::vector<Canvas*> canvases;
    OverlayBatch frame;
    std::uint64_t reportedDrops = 0;
    std::size_t reportedMissing = 0;
    std::uint64_t builds = 0;
};

}  // namespace engine
