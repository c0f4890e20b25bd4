/*
 * Gathers the enabled canvases of an application into one overlay batch per frame and answers
 * pointer hits from the same list. Both paths sort the list first, then drawing walks it forwards
 * and hit testing backwards. A build may run twice when the shared glyph atlas is cleared under
 * it, and afterwards it reports glyph trouble to the log.
 */
#include "engine/ui/Overlay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceNodes.h"
#include "engine/ui/OverlayWriter.h"

namespace engine {

Overlay& Overlay::Of(Application& application) {
    Overlay& overlay = application.Statics<Overlay>();
    overlay.app = &application;
    return overlay;
}

GlyphAtlas& Overlay::atlas() {
    if (!glyphs) glyphs = std::make_unique<GlyphAtlas>();
    return *glyphs;
}

// Adding a listed canvas again neither duplicates it nor changes its place among equals.
void Overlay::Add(Canvas& canvas) {
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end())
        canvases.push_back(&canvas);
    if (app) Input::Of(*app).AddBlocker(*this);
}

void Overlay::Remove(Canvas& canvas) {
    canvases.erase(std::remove(canvases.begin(), canvases.end(), &canvas), canvases.end());
}

// Clearing the frame first lets a second pass replace the first instead of drawing on top of it.
// The canvases are taken in their present order, so the caller sorts them beforehand.
void Overlay::BuildOnce() {
    frame.Clear();
    OverlayWriter writer(frame);
    DrawContext context{writer, atlas(), 1};
    for (Canvas* canvas : canvases) canvas->Build(context);
}

// The strict comparison leaves equal orders alone: orders 2, 0, 2 become 0, 2, 2 with the two
// equal canvases still in the order they were added.
const std::vector<Canvas*>& Overlay::Canvases() const {
    // Insertion sort: stable, in place, and the list is short and almost always sorted.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j - 1]->sortingOrder > canvases[j]->sortingOrder;
             --j)
            std::swap(canvases[j - 1], canvases[j]);
    return canvases;
}

void Overlay::Ready() const {
    for (const Canvas* canvas : Canvases()) canvas->UpdateLayout();
}

GameObject* Overlay::PointerHitTest(Vector2 screenPoint) const {
    const std::vector<Canvas*>& ordered = Canvases();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
        if (GameObject* hit = (*it)->PointerHitTest(screenPoint)) return hit;
    return nullptr;
}

const OverlayBatch& Overlay::Build() {
    // Called for its sorting alone, as BuildOnce reads the list directly.
    Canvases();
    GlyphAtlas& glyphAtlas = atlas();
    glyphAtlas.BeginBuild();
    const std::uint64_t generation = glyphAtlas.generation();
    BuildOnce();
    // The atlas was cleared half-way: what was drawn before that reads stale places.
    if (glyphAtlas.generation() != generation) BuildOnce();
    // Now and then, so objects destroyed since are forgotten.
    if (++builds % 256 == 0 && app) InterfaceNodes::Of(*app).DropUnused();
    // Only the first drop is logged; later ones just move the stored count along.
    if (glyphAtlas.droppedGlyphs() != reportedDrops && app) {
        if (reportedDrops == 0)
            app->log().Warning(
                "Overlay: the glyph atlas is full; glyphs that found no room are drawn blank.");
        reportedDrops = glyphAtlas.droppedGlyphs();
    }
    const std::vector<char32_t>& missing = glyphAtlas.missingCodepoints();
    // The index outlives the frame, so each entry of the missing list is reported once.
    for (; reportedMissing < missing.size() && app; ++reportedMissing) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing[reportedMissing]));
        app->log().Warning(std::string("Overlay: the fonts have no glyph for ") + code +
                           "; it is drawn as a box. Add it to MT_FONT_UNICODES.");
    }
    return frame;
}

}  // namespace engine
