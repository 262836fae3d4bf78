#include "engine/gl/detail/shaders.h"

namespace Engine::detail {

const char* const Shaders::LitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat3 normalMatrix;
out vec3 worldNormal;
out vec2 surfaceUv;
void main() {
    worldNormal = normalMatrix * normal;
    surfaceUv = uv;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

const char* const Shaders::LitFragment = R"(#version 330 core
in vec3 worldNormal;
in vec2 surfaceUv;
uniform vec4 color;
// Towards the light.
uniform vec3 lightDirection;
uniform float ambient;
uniform bool textured;
uniform sampler2D mainTexture;
out vec4 fragColor;
void main() {
    float length = length(worldNormal);
    float light = 1.0;
    if (length > 1e-6) {
        light = ambient + (1.0 - ambient) * max(dot(worldNormal / length, lightDirection), 0.0);
    }
    vec4 surface = textured ? color * texture(mainTexture, surfaceUv) : color;
    fragColor = vec4(surface.rgb * light, surface.a);
}
)";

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

const char* const Shaders::BatchFragment = R"(#version 330 core
in vec4 vertexColor;
in vec2 atlasUv;
uniform sampler2D atlas;
// The bound texture is a picture (a sprite) rather than the atlas's coverage.
uniform bool picture;
out vec4 fragColor;
void main() {
    if (picture) {
        fragColor = vertexColor * texture(atlas, atlasUv);
    } else {
        fragColor = vec4(vertexColor.rgb, vertexColor.a * texture(atlas, atlasUv).r);
    }
}
)";

}  // namespace Engine::detail
