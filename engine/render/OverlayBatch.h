#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Pixels a renderer backend uploads once and again whenever `version` moves: one channel
// (a glyph atlas: coverage) or four (RGBA, rows from the top).
struct Texture {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;
};

// Screen pixels everywhere in the engine have their origin at the bottom left, x to the right
// and y up, as WorldToScreenPoint and the pointer report them; backends convert.
struct OverlayVertex {
    float x = 0, y = 0;  // screen pixels
    float u = 0, v = 0;  // texture coordinates, v = 0 at the texture's top row
    Color color;         // multiplies the texture (or is the colour when there is none)
};

// The interface's drawing for one frame: triangles (three vertices each) in painter's order,
// split into runs that share one texture. A run without a texture draws flat colour.
struct OverlayBatch {
    struct Run {
        std::shared_ptr<const Texture> texture;  // null: flat colour
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
    };
    std::vector<OverlayVertex> vertices;
    std::vector<Run> runs;

    void Clear() {
        vertices.clear();
        runs.clear();
    }
};

}  // namespace engine
