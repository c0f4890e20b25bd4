#pragma once

#include <memory>

#include "engine/render/OverlayBatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/UvRect.h"

namespace engine {

// A filled rectangle: solid, with rounded corners, or showing an area of a texture.
// Solid and rounded images draw from the glyph atlas, so a panel of them and its texts make
// one run of the overlay batch.
class Image : public Graphic, public Copyable {
public:
    // Canvas units; 0 for sharp corners. Never more than half the shorter side.
    float cornerRadius = 0;
    // When set, `spriteUv` of this texture fills the rectangle, tinted by `color`; the corner
    // radius is not used then.
    std::shared_ptr<const Texture> sprite;
    UvRect spriteUv;

    void Draw(DrawContext& context, const RectFrame& frame) override;
    Component& CopyTo(GameObject& target) const override;
};

}  // namespace engine
