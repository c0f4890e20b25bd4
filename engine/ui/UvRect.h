#pragma once

namespace engine {

// Texture coordinates of an area: u to the right, v down from the texture's top row; (u0, v0)
// is the area's top left corner.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

}  // namespace engine
