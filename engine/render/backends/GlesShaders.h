#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

// GLSL ES 3.00 sources of the backend's programs (WebGL 2 reads the same text).
struct GlesShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// The device's programs: one for each ShaderProgram, then Lit and Unlit again without their
// base map, for surfaces that have no texture.
inline constexpr int kGlesProgramCount = kShaderProgramCount + 2;
// The device program that draws `program`, for a surface with a texture or without.
int GlesProgramFor(ShaderProgram program, bool textured);
// The ShaderProgram a device program draws.
ShaderProgram GlesProgramDraws(int gles);
const GlesShaderSource& GlesShaderSourceOf(int gles);

// Attribute slots the sources bind, shared with the vertex array setup.
inline constexpr unsigned kAttribPosition = 0;
inline constexpr unsigned kAttribNormal = 1;
inline constexpr unsigned kAttribUv = 2;
inline constexpr unsigned kAttribModel = 3;  // four slots, one matrix column each
inline constexpr unsigned kAttribColor = 7;
inline constexpr unsigned kAttribUvTransform = 8;
inline constexpr unsigned kAttribNormalMatrix = 9;  // three slots, one column each

}  // namespace engine
