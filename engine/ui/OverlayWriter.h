#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/OverlayBatch.h"
#include "engine/ui/UvRect.h"

namespace engine {

// Appends quads to an overlay batch in painter's order, starting a new run only when the
// texture changes. It allocates nothing once the batch's vectors have grown to a frame's size.
//
// A clip rectangle (a scrolling list's mask) cuts every quad to it: the part outside is
// dropped and the texture area shrinks with it, so nothing needs a scissor state of its own
// and the batch stays one run.
class OverlayWriter {
public:
    explicit OverlayWriter(OverlayBatch& batch) : batch(batch) {}

    // A screen-aligned quad from (x0, y0) at the bottom left to (x1, y1) at the top right.
    void Quad(const std::shared_ptr<const Texture>& texture, float x0, float y0, float x1, float y1,
              const UvRect& uv, Color color);

    std::size_t VertexCount() const { return batch.vertices.size(); }

    // Screen pixels; a clip replaces the one before (callers intersect and restore).
    void SetClip(const Rect& area) {
        clip = area;
        clipping = true;
    }
    void ClearClip() { clipping = false; }
    bool HasClip() const { return clipping; }
    const Rect& Clip() const { return clip; }

private:
    OverlayBatch& batch;
    Rect clip;
    bool clipping = false;
};

}  // namespace engine
