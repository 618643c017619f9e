// What shaders of effects over a whole picture share: a triangle over the target, and its uvs.
#include "include/common.glsl"
#pragma depthTest false
#pragma depthWrite false
#pragma cull none

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    gl_Position = vec4(aPosition.xy, 0.0, 1.0);
    vUv = aUv;
}
#else
// Four bilinear lookups around the place, each the mean of four pixels: a box of four by four.
vec4 Box4(sampler2D picture, vec2 uv, float spread) {
    vec2 step = spread / vec2(textureSize(picture, 0));
    return (texture(picture, uv + vec2(-step.x, -step.y)) + texture(picture, uv + vec2(step.x, -step.y)) +
            texture(picture, uv + vec2(-step.x, step.y)) + texture(picture, uv + vec2(step.x, step.y))) * 0.25;
}

// Nine lookups in a tent, `spread` pixels apart: a wide, smooth blur of a small picture.
vec4 Tent9(sampler2D picture, vec2 uv, float spread) {
    vec2 step = spread / vec2(textureSize(picture, 0));
    vec4 axes = texture(picture, uv + vec2(step.x, 0.0)) + texture(picture, uv - vec2(step.x, 0.0)) +
                texture(picture, uv + vec2(0.0, step.y)) + texture(picture, uv - vec2(0.0, step.y));
    vec4 corners = texture(picture, uv + step) + texture(picture, uv - step) +
                   texture(picture, uv + vec2(step.x, -step.y)) + texture(picture, uv + vec2(-step.x, step.y));
    return (texture(picture, uv) * 4.0 + axes * 2.0 + corners) / 16.0;
}

// Only what is brighter than the cutoff glows, in its own colour, and the brightest by far the most. The cutoff runs
// over the upper half of the brightness, so that a bright sky or meadow stays clear and white things shine.
vec3 Glow(vec3 color, float cutoff) {
    float threshold = 0.5 + 0.5 * cutoff;
    float brightness = dot(color, vec3(0.3, 0.59, 0.11));
    float share = max(brightness - threshold, 0.0) / max(1.0 - threshold, 0.05);
    return color * share * share;
}
#endif
