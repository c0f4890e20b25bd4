#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/OverlayBatch.h"
#include "engine/ui/UvRect.h"

namespace engine {

// Appends quads to an overlay batch in painter's order, starting a new run only when the
// texture changes. It keeps no state of its own, so it allocates nothing once the batch's
// vectors have grown to a frame's size.
class OverlayWriter {
public:
    explicit OverlayWriter(OverlayBatch& batch) : batch(batch) {}

    // A screen-aligned quad from (x0, y0) at the bottom left to (x1, y1) at the top right.
    void Quad(const std::shared_ptr<const Texture>& texture, float x0, float y0, float x1, float y1,
              const UvRect& uv, Color color);

    std::size_t VertexCount() const { return batch.vertices.size(); }

private:
    OverlayBatch& batch;
};

}  // namespace engine
