/*
 * Holds the GLSL text of three vertex and fragment pairs: lit surfaces, depth alone, and
 * vertex-coloured geometry over an atlas or a picture. Attribute locations are fixed in the text,
 * so vertex arrays have to match them: position is at 0 throughout, while 1 and 2 are normal and
 * uv for the lit program but colour and uv for the batch one.
 */
#include "engine/gl/detail/shaders.h"

namespace Engine::detail {

// The lit program's stages follow a version line and the definitions of SHADOWED and TEXTURED (0 or
// 1), so each variant does only its own work: a software renderer runs every line for every pixel,
// the branches not taken included.
const char* const Shaders::LitVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat3 normalMatrix;
// As the depth program works it out.
invariant gl_Position;
out vec3 worldNormal;
#if TEXTURED
out vec2 surfaceUv;
#endif
#if SHADOWED
uniform mat4 sunViewProjection;
out vec4 sunSpace;
#endif
void main() {
    worldNormal = normalMatrix * normal;
#if TEXTURED
    surfaceUv = uv;
#endif
    vec4 world = model * vec4(position, 1.0);
#if SHADOWED
    sunSpace = sunViewProjection * world;
#endif
    gl_Position = viewProjection * world;
}
)";

// Light never falls below `ambient`: with ambient 0.45 and facing 0.5, a sunlit point gets 0.45 +
// 0.55 * 0.5 = 0.725 and a fully shadowed one 0.45. Sunlit maps clip space from -1..1 to 0..1 and
// counts points beyond the map's far side as lit; its bias shrinks from 0.004 at facing 0 to
// 0.0008 at facing 1. The length test avoids dividing by a zero normal and leaves light at 1.
// Alpha is not lit.
const char* const Shaders::LitFragment = R"(
in vec3 worldNormal;
uniform vec4 color;
// Towards the light.
uniform vec3 lightDirection;
uniform float ambient;
out vec4 fragColor;
#if TEXTURED
in vec2 surfaceUv;
uniform sampler2D mainTexture;
#endif
#if SHADOWED
in vec4 sunSpace;
uniform sampler2DShadow shadowMap;
// The share of the sun that reaches this point: 3 x 3 filtered lookups into the sun's depth.
float Sunlit(float facing) {
    vec3 p = sunSpace.xyz / sunSpace.w * 0.5 + 0.5;
    if (p.z > 1.0) {
        return 1.0;
    }
    // Surfaces turned from the sun need more room against their own depth.
    float bias = mix(0.004, 0.0008, facing);
    vec2 texel = 1.0 / vec2(textureSize(shadowMap, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            lit += texture(shadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - bias));
        }
    }
    return lit / 9.0;
}
#endif
void main() {
    float length = length(worldNormal);
    float light = 1.0;
    if (length > 1e-6) {
        float facing = max(dot(worldNormal / length, lightDirection), 0.0);
#if SHADOWED
        light = ambient + (1.0 - ambient) * facing * (facing > 0.0 ? Sunlit(facing) : 1.0);
#else
        light = ambient + (1.0 - ambient) * facing;
#endif
    }
#if TEXTURED
    vec4 surface = color * texture(mainTexture, surfaceUv);
#else
    vec4 surface = color;
#endif
    fragColor = vec4(surface.rgb * light, surface.a);
}
)";

// The model matrix is applied first, as in LitVertex; multiplying the two matrices together
// beforehand could round differently, and `invariant` only holds for matching expressions. The
// world pass tests colours with GL_LEQUAL against this depth, so a small mismatch would make
// surfaces flicker or vanish.
const char* const Shaders::DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 model;
uniform mat4 viewProjection;
// Worked out as the lit program does, so that a view's depth comes out the same in both.
invariant gl_Position;
void main() {
    gl_Position = viewProjection * (model * vec4(position, 1.0));
}
)";

// Empty because the rasteriser's own depth is written without any colour output.
const char* const Shaders::DepthFragment = R"(#version 330 core
void main() {
}
)";

// There is no model matrix: positions arrive already in the space `viewProjection` starts from, so
// quads of different objects can share one draw.
const char* const Shaders::BatchVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
uniform mat4 viewProjection;
out vec4 vertexColor;
out vec2 atlasUv;
void main() {
    vertexColor = color;
    atlasUv = uv;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Follows a version line and the definition of PICTURE (0 or 1), as the lit program's stages do.
const char* const Shaders::BatchFragment = R"(
in vec4 vertexColor;
in vec2 atlasUv;
uniform sampler2D atlas;
out vec4 fragColor;
void main() {
#if PICTURE
    fragColor = vertexColor * texture(atlas, atlasUv);
#else
    fragColor = vec4(vertexColor.rgb, vertexColor.a * texture(atlas, atlasUv).r);
#endif
}
)";

}  // namespace Engine::detail
