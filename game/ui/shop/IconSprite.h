#pragma once

#include <memory>

#include "engine/render/OverlayBatch.h"
#include "engine/ui/UvRect.h"

namespace game {

// One picture for an image: an area of a texture, so many icons can share one atlas.
struct IconSprite {
    std::shared_ptr<const engine::Texture> texture;
    engine::UvRect uv;
};

}  // namespace game
