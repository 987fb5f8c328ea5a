/*
 * Holds the GLSL programs as pairs of vertex and fragment sources, where the outputs of the first
 * feed the inputs of the second by name. Each raw string opens with the #version line because GLSL
 * ES accepts nothing before it, not even a line break. The layout locations have to agree with the
 * attribute enums in the header, and uniforms are found by name, so a rename here must be matched
 * by the code that sets them.
 */
#include "engine/render/gl/gl_shaders.h"

namespace engine::render::gl {

// aModel is a matrix and fills locations 4 to 7. Only v is scaled, before the offset is added: v
// 0.5 with scale 2 and offset 0.1 gives 1.1. The normal leaves here with any length; the fragment
// shader normalises it.
const char* const MESH_VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;

uniform mat4 uViewProjection;
uniform float uScale;
uniform vec2 uUvOffset;

out vec3 vNormal;
// Centroid: at a pixel the surface covers only partly (a multisampled edge) the picture is read inside
// the surface, never beyond its border, where a face texture keeps black between its cells.
centroid out vec2 vUv;
out vec4 vColor;

void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // The inverse transpose keeps normals perpendicular under non-uniform scale.
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = vec2(aUv.x, aUv.y * uScale) + uUvOffset;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// uLightDirection is the way the light travels, hence the minus sign. With ambient 0.45, a surface
// facing away gets 0.45 of the light, a diffuse of 0.5 gives 0.725, and one facing the light gets
// 1. The rim grows with the cube of the edge term, so 0.5 adds only 0.125 of uRim. Unlit surfaces
// skip lighting, glow and rim, but keep the same alpha.
const char* const MESH_FRAGMENT_SHADER = R"(#version 300 es
precision highp float;

in vec3 vNormal;
centroid in vec2 vUv;
in vec4 vColor;

uniform vec4 uColor;
uniform vec4 uActiveColor;
uniform float uActivity;
uniform float uEmission;
uniform float uRim;
uniform float uUnlit;
uniform sampler2D uMainTex;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uViewDirection;

out vec4 fragColor;

void main() {
  vec4 base = mix(uColor, uActiveColor, uActivity) * vColor * texture(uMainTex, vUv);
  vec3 normal = normalize(vNormal);
  float diffuse = max(dot(normal, -uLightDirection), 0.0);
  vec3 lighting = uLightColor * (uAmbient + (1.0 - uAmbient) * diffuse);
  // An active surface shows part of its colour unlit, so it glows on its shadowed sides too.
  float glow = clamp(uActivity * uEmission, 0.0, 1.0);
  vec3 rgb = base.rgb * mix(lighting, vec3(1.0), glow);
  // Clamped: pow of a value a rounding error below zero is undefined.
  float edge = clamp(1.0 - abs(dot(normal, uViewDirection)), 0.0, 1.0);
  rgb += uRim * edge * edge * edge * uLightColor;
  fragColor = vec4(uUnlit > 0.5 ? base.rgb : rgb, base.a);
}
)";

// Needs no vertex buffer: numbers 0 to 3 give corners (0,0), (1,0), (0,1) and (1,1), in the order
// of a triangle strip.
const char* const BACKGROUND_VERTEX_SHADER = R"(#version 300 es
out vec2 vUv;

void main() {
  // A full-screen strip made from the vertex number alone.
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Blends along x on the bottom and top edges, then between them along y; the centre gets a quarter
// of each corner colour.
const char* const BACKGROUND_FRAGMENT_SHADER = R"(#version 300 es
precision highp float;

in vec2 vUv;

uniform vec4 uLeftTop;
uniform vec4 uRightTop;
uniform vec4 uLeftBottom;
uniform vec4 uRightBottom;

out vec4 fragColor;

void main() {
  vec4 bottom = mix(uLeftBottom, uRightBottom, vUv.x);
  vec4 top = mix(uLeftTop, uRightTop, vUv.x);
  fragColor = mix(bottom, top, vUv.y);
}
)";

// The vertex number picks the corner, so centre, size and colour must advance per instance. aSize
// is the full edge length: with size 2, corner (1,1) moves one unit right and one up, given unit
// camera axes.
const char* const PARTICLE_VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec3 aCentre;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vCorner;
out vec4 vColor;

void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vCorner = corner;
  vColor = aColor;
  vec3 world = aCentre + (uCameraRight * corner.x + uCameraUp * corner.y) * (aSize * 0.5);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The spot is opaque up to radius 0.4, half transparent at 0.7 and gone at 1, before the quad's
// edges can show. For a sprite, corners from -1 to 1 become texture coordinates from 0 to 1.
const char* const PARTICLE_FRAGMENT_SHADER = R"(#version 300 es
precision highp float;

in vec2 vCorner;
in vec4 vColor;

uniform sampler2D uMainTex;
uniform float uHasTexture;

out vec4 fragColor;

void main() {
  // Without a sprite, a soft round spot.
  float spot = 1.0 - smoothstep(0.4, 1.0, length(vCorner));
  vec4 sprite = uHasTexture > 0.5 ? texture(uMainTex, vCorner * 0.5 + 0.5) : vec4(1.0, 1.0, 1.0, spot);
  fragColor = vColor * sprite;
}
)";

// Positions are fractions of the target: (0.25, 0.5) lands at (-0.5, 0) in clip space.
const char* const QUAD_VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;

out vec2 vUv;

void main() {
  vUv = aUv;
  gl_Position = vec4(aPosition * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The tint multiplies alpha as well as colour; white leaves the texture as it is.
const char* const QUAD_FRAGMENT_SHADER = R"(#version 300 es
precision highp float;

in vec2 vUv;

uniform sampler2D uTexture;
uniform vec4 uTint;

out vec4 fragColor;

void main() {
  fragColor = texture(uTexture, vUv) * uTint;
}
)";

// In a picture of 800 by 600, pixel (400, 300) lands at the centre, (0, 0). uPixelSize must not be
// zero on either axis.
const char* const UI_VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

// The picture's size in pixels: quads come in pixels from its bottom-left corner.
uniform vec2 uPixelSize;

out vec2 vUv;
out vec4 vColor;

void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uPixelSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The colour comes from the vertices instead of a uniform, so quads of different colours can share
// one draw.
const char* const UI_FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;

in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;

out vec4 fragColor;

void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine::render::gl
