/*
 * Builds one program for each set of features from a single pair of GLSL sources, with the
 * preprocessor cutting out what is off. The vertex stage works out shade, sunlight and haze; the
 * fragment stage combines them with the texture, shadows and gloss. Colours stay multiplied by
 * their coverage throughout, and the final alpha scales all four channels.
 */
#include "engine/platform/surface_shader.h"

#include <fmt/format.h>

#include "engine/platform/surface_item.h"

namespace vx {
namespace {

// Both stages include this text, so their interfaces cannot drift apart; PASSED becomes out in one
// and in in the other. Emission travels separately only with a texture, because the texel's alpha
// scales it and not its colour.
constexpr const char* kShared = R"(
uniform vec3 toSun, sunlight, skyLight, groundLight, horizon, haze;
#if !DEPTH_ONLY
PASSED vec3 vShade;  // The colour in full shadow.
#endif
#if SEE_THROUGH
PASSED float vAlpha;
#endif
#if LIT
PASSED float vHaze;
#endif
#if SHADOWED
PASSED vec3 vSun;  // What sunlight adds.
PASSED vec3 vShadowPoint;
#endif
#if TEXTURED
PASSED vec2 vUv;
flat PASSED vec3 vEmission;
#endif
#if GLOSSY
PASSED vec3 vNormal;
PASSED vec3 vToEye;
flat PASSED float vGloss;
#endif
)";

// The columns of placement are rotated axes times their scale. Dividing the normal by the squared
// scale first leaves it divided by the scale once, as uneven scaling demands: with a scale of 2
// along x, its x is divided by 4, then doubled. The limit of 1e-12 covers a mesh flattened to
// zero. The second row of the texture mapping turns v into 1 - v, as pictures have their top row
// at v = 0. Haze follows gl_Position.w, the depth along the view.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 vertexColor;
layout(location = 4) in mat4x3 placement;
layout(location = 8) in vec4 color;
layout(location = 9) in vec4 emission;
uniform mat4 viewProjection, shadowProjection;
uniform vec4 mapping;
uniform vec3 eye;
uniform vec2 hazeRamp;
uniform float shadowBias;

void main() {
    vec3 world = placement * vec4(position, 1.0);
    gl_Position = viewProjection * vec4(world, 1.0);
#if !DEPTH_ONLY
    vec4 base = color * vertexColor;
    vShade = base.rgb;
#if LIT
    vec3 squaredScale = vec3(dot(placement[0], placement[0]), dot(placement[1], placement[1]),
                             dot(placement[2], placement[2]));
    vec3 n = normalize(mat3(placement) * (normal / max(squaredScale, 1e-12)));
    vec3 sun = base.rgb * sunlight * max(dot(n, toSun), 0.0);
    vShade *= mix(groundLight, skyLight, n.y * 0.5 + 0.5);
    vHaze = gl_Position.w * hazeRamp.x + hazeRamp.y;
#if SHADOWED
    vSun = sun;
    vShadowPoint = (shadowProjection * vec4(world + n * shadowBias, 1.0)).xyz * 0.5 + 0.5;
#else
    vShade += sun;
#endif
#if GLOSSY
    vNormal = n;
    vToEye = eye - world;
    vGloss = emission.a;
#endif
#endif
#if TEXTURED
    vUv = (uv * mapping.xy + mapping.zw) * vec2(1.0, -1.0) + vec2(0.0, 1.0);
    vEmission = emission.rgb;
#else
    vShade += emission.rgb;
#endif
#if SEE_THROUGH
    vAlpha = base.a;
#endif
#endif
})";

// Shadows begin to fade 0.4375 from the map's centre and are gone at its edge, 0.5, so whatever
// lies beyond is sunlit. Reflections, highlights and haze are multiplied by cover, or clear texels
// would glow. Haze follows t * (1.7 - 0.85 * t): half thickness hides about 64 percent of the
// colour, and full thickness 85, so far things never vanish entirely.
constexpr const char* kFragmentShader = R"(
#if DEPTH_ONLY
void main() {}
#else
uniform sampler2D picture;
uniform highp sampler2DShadow shadowMap;
uniform float shadowTexel;
out vec4 result;

#if SHADOWED
float sunshine() {
#if SOFT_SHADOWS
    vec3 a = vec3(0.9, 0.4, 0.0) * shadowTexel;
    vec3 b = vec3(-0.4, 0.9, 0.0) * shadowTexel;
    float lit = 0.25 * (texture(shadowMap, vShadowPoint + a) + texture(shadowMap, vShadowPoint - a) +
                        texture(shadowMap, vShadowPoint + b) + texture(shadowMap, vShadowPoint - b));
#else
    float lit = texture(shadowMap, vShadowPoint);
#endif
    // Shadows fade out towards the edge of their map.
    vec3 away = abs(vShadowPoint - 0.5);
    return min(lit + max(max(max(away.x, away.y), away.z) * 16.0 - 7.0, 0.0), 1.0);
}
#endif

void main() {
    vec3 color = vShade;
    float lit = 1.0;
    float cover = 1.0;
#if SHADOWED
    lit = sunshine();
    color += vSun * lit;
#endif
#if TEXTURED
    vec4 texel = texture(picture, vUv, -0.5);
    color = color * texel.rgb + vEmission * texel.a;
#if SEE_THROUGH
    cover = texel.a;
#endif
#endif
#if GLOSSY
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(vToEye);
    float facing = dot(n, toEye);
    vec3 mirrored = 2.0 * facing * n - toEye;
    float grazing = 1.0 - abs(facing);
    vec3 surroundings = mix(groundLight * 0.4, horizon, clamp(mirrored.y * 3.0 + 0.6, 0.0, 1.0));
    color = mix(color, surroundings * cover, vGloss * vGloss * (0.05 + 0.4 * grazing * grazing * grazing));
    // Schlick's stand-in for a power.
    float toward = max(dot(mirrored, toSun), 0.0);
    float sharpness = 8.0 + 70.0 * vGloss * vGloss;
    float highlight = toward / (sharpness - sharpness * toward + toward);
    color += sunlight * (highlight * highlight * vGloss * 1.6 * lit * cover);
#endif
#if LIT
    float thickness = clamp(vHaze, 0.0, 1.0);
    color = mix(color, haze * cover, thickness * (1.7 - 0.85 * thickness));
#endif
#if SEE_THROUGH
    result = vec4(color, cover) * vAlpha;
#else
    result = vec4(color, 1.0);
#endif
}
#endif
)";

}  // namespace

// kGlossy and kShadowed need kLit as well, since the vertex shader fills in their outputs only
// inside its LIT block. kSoftShadows has an effect only with kShadowed.
std::unique_ptr<GlProgram> makeSurfaceShader(unsigned features) {
    constexpr std::pair<const char*, unsigned> kSwitches[] = {
        {"TEXTURED", SurfaceKind::kTextured},      {"LIT", SurfaceKind::kLit},
        {"GLOSSY", SurfaceKind::kGlossy},          {"SHADOWED", SurfaceKind::kShadowed},
        {"SEE_THROUGH", SurfaceKind::kSeeThrough}, {"SOFT_SHADOWS", SurfaceKind::kSoftShadows},
        {"DEPTH_ONLY", SurfaceKind::kDepthOnly},
    };
    std::string header;
    // Each switch is defined, as 0 when off, because the sources test values with #if. Features of
    // 3 set TEXTURED and LIT to 1 and the rest to 0.
    for (const auto& [name, feature] : kSwitches)
        header += fmt::format("#define {} {:d}\n", name, (features & feature) != 0);
    header += kShared;
    auto program = std::make_unique<GlProgram>("#define PASSED out\n" + header + kVertexShader,
                                               "#define PASSED in\n" + header + kFragmentShader);
    // A uniform goes to the program in use. Only the shadow map's unit needs setting; the
    // picture's sampler keeps its initial unit, 0.
    program->use();
    program->set("shadowMap", 1);
    return program;
}

}  // namespace vx
