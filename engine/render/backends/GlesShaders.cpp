#include "engine/render/backends/GlesShaders.h"

#include <string>

namespace engine {

namespace {

// Each world program comes twice: with its base map (BASE_MAP 1) and without (0), for the
// surfaces that have none, most of the site. The texel would be white, and sampling it costs a
// software rasterizer as much as any other; 1.0 in its place gives the very same colour.
constexpr const char* kTextured = "#version 300 es\n#define BASE_MAP 1\n";
constexpr const char* kPlain = "#version 300 es\n#define BASE_MAP 0\n";

// Both world programs' vertex attributes and outputs; each program's main follows.
constexpr const char* kWorldVertexHead = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvTransform;
layout(location = 9) in vec3 aNormal0;
layout(location = 10) in vec3 aNormal1;
layout(location = 11) in vec3 aNormal2;
uniform mat4 uViewProjection;
uniform highp vec3 uCameraPosition;
#if BASE_MAP
out vec2 vUv;
#endif
// From the eye to the point: linear across a triangle, so it interpolates exactly, and its
// length is the distance the fog needs.
out highp vec3 vEye;
vec4 Place() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#if BASE_MAP
    vUv = aUv * aUvTransform.zw + aUvTransform.xy;
#endif
    vEye = world.xyz - uCameraPosition;
    return uViewProjection * world;
}
)";

// The site is flat-shaded: a face's corners share its normal, so light taken at the corners
// is the light of the whole face, for a fraction of the per-pixel work. Both sides are lit
// here; the fragment picks the one it shows. The instance's colour and the face's light are
// the same at every corner: flat, they are not interpolated at all, which a software
// rasterizer does per pixel (and per sample when multisampling).
constexpr const char* kLitVertexMain = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
// The colour in the light of the face's front, with its alpha; then of its back.
flat out vec4 vFront;
flat out vec3 vBack;
vec3 Light(vec3 n) {
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    return ambient + uLightColor * max(dot(n, -uLightDirection), 0.0);
}
void main() {
    gl_Position = Place();
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    vFront = vec4(aColor.rgb * Light(n), aColor.a);
    vBack = aColor.rgb * Light(-n);
}
)";

constexpr const char* kUnlitVertexMain = R"(
flat out vec4 vFront;
void main() {
    gl_Position = Place();
    vFront = aColor;
}
)";

// The start of both world fragment programs: the vertex programs' outputs, the base map and
// the distance fog. Each program's own text follows it.
constexpr const char* kWorldFragmentHead = R"(
precision mediump float;
#if BASE_MAP
in vec2 vUv;
uniform sampler2D uBaseMap;
#define BASE_COLOUR texture(uBaseMap, vUv)
#else
#define BASE_COLOUR vec4(1.0)
#endif
// The distance is taken per fragment: interpolated between the corners of a large ground
// triangle it would fog the whole of it.
in highp vec3 vEye;
uniform vec3 uFogColor;
// The fog's ramp over the distance (x per unit, from y at the eye) and its most (z).
uniform highp vec3 uFog;
out vec4 fragColor;
float FogAmount() {
    return uFog.z * clamp(length(vEye) * uFog.x + uFog.y, 0.0, 1.0);
}
)";

constexpr const char* kLitMain = R"(
flat in vec4 vFront;
flat in vec3 vBack;
void main() {
    vec4 t = BASE_COLOUR;
    vec3 lit = t.rgb * (gl_FrontFacing ? vFront.rgb : vBack);
    fragColor = vec4(mix(lit, uFogColor, FogAmount()), vFront.a * t.a);
}
)";

constexpr const char* kUnlitMain = R"(
flat in vec4 vFront;
void main() {
    vec4 base = vFront * BASE_COLOUR;
    fragColor = vec4(mix(base.rgb, uFogColor, FogAmount()), base.a);
}
)";

// One triangle larger than the screen, on the far plane: drawn after the opaque world with
// the depth test, it shades only the pixels nothing covers. The fragment finds its view
// direction through the inverse view-projection, so the horizon sits where the camera's pitch
// puts it.
constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec2 vNdc;
// Unnormalized: on the far plane the inverse projection's w is the same at every corner, so
// the direction is linear across the screen and interpolates exactly.
out highp vec3 vDirection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
in highp vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform float uHasCamera;
out vec4 fragColor;
void main() {
    float up = uHasCamera > 0.5 ? normalize(vDirection).y * 2.5 : vNdc.y * 0.5 + 0.5;
    fragColor = vec4(mix(uSkyHorizon, uSkyTop, clamp(up, 0.0, 1.0)), 1.0);
}
)";

// Maps 0..uScreenSize to -1..1 with y growing upwards: x = 200 on a width of 800 gives -0.5.
constexpr const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A one-channel texture (a glyph atlas) is coverage: it scales the alpha only. WebGL 2 has
// no texture swizzles, so the shader does it.
constexpr const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uCoverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = vColor * mix(t, vec4(1.0, 1.0, 1.0, t.r), uCoverage);
}
)";

}  // namespace

int GlesProgramFor(ShaderProgram program, bool textured) {
    const int p = static_cast<int>(program);
    const bool world = program == ShaderProgram::Lit || program == ShaderProgram::Unlit;
    return world && !textured ? kShaderProgramCount + p : p;
}

ShaderProgram GlesProgramDraws(int gles) {
    return static_cast<ShaderProgram>(gles >= kShaderProgramCount ? gles - kShaderProgramCount
                                                                  : gles);
}

const GlesShaderSource& GlesShaderSourceOf(int gles) {
    // Joined once; the texts live as long as the program.
    static const std::string world[2][4] = {
        {std::string(kTextured) + kWorldVertexHead + kLitVertexMain,
         std::string(kTextured) + kWorldFragmentHead + kLitMain,
         std::string(kTextured) + kWorldVertexHead + kUnlitVertexMain,
         std::string(kTextured) + kWorldFragmentHead + kUnlitMain},
        {std::string(kPlain) + kWorldVertexHead + kLitVertexMain,
         std::string(kPlain) + kWorldFragmentHead + kLitMain,
         std::string(kPlain) + kWorldVertexHead + kUnlitVertexMain,
         std::string(kPlain) + kWorldFragmentHead + kUnlitMain},
    };
    static const GlesShaderSource sources[kGlesProgramCount] = {
        {"Lit", world[0][0].c_str(), world[0][1].c_str()},
        {"Unlit", world[0][2].c_str(), world[0][3].c_str()},
        {"Sky", kSkyVertex, kSkyFragment},
        {"Overlay", kOverlayVertex, kOverlayFragment},
        {"plain Lit", world[1][0].c_str(), world[1][1].c_str()},
        {"plain Unlit", world[1][2].c_str(), world[1][3].c_str()},
    };
    return sources[gles];
}

}  // namespace engine
