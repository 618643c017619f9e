// The ground: one texture from above, another on its cliffs, and with PATHS a third wherever the splat map says.
#include "include/lighting.glsl"
#pragma value _TileSize 6

uniform sampler2D _BaseColorTop;
uniform sampler2D _BaseColorSide;
uniform float _TileSize;
#ifdef PATHS
uniform sampler2D _BaseColorPath;
uniform sampler2D _SplatMap;
const float WorldSize = 512.0;
#endif

VARYING vec3 vPlace;
VARYING float vLevel;

#ifdef VERTEX
void main() {
    vec3 position = WorldPosition();
    gl_Position = ToClip(position);
    // Higher ground is a little lighter, which shows the relief where the sun does not.
    PassLight(position, aNormal, vec3(0.96 + min(position.y * 0.008, 0.1)));
    vPlace = position / _TileSize;
    vLevel = aNormal.y;
}
#else
void main() {
    vec3 top = texture(_BaseColorTop, vPlace.xz).rgb;
    // The triangle's own facing: at a cliff's corners the smoothed one is far off.
    vec3 facing = abs(normalize(cross(dFdx(vPlace), dFdy(vPlace))));
    vec3 side = texture(_BaseColorSide, facing.x > facing.z ? vPlace.zy : vPlace.xy).rgb;
    // Broad patches of light and shade hide that the texture repeats.
    vec2 waves = abs(fract(vec2(dot(vPlace.xz, vec2(0.171, 0.083)), dot(vPlace.xz, vec2(-0.067, 0.139)))) - 0.5);
    float patches = waves.x + waves.y - 0.5;
    top *= 1.0 + patches * vec3(0.2, 0.11, 0.04);
#ifdef PATHS
    float path = texture(_SplatMap, vPlace.xz * _TileSize / WorldSize + 0.5).r;
    top = mix(top, texture(_BaseColorPath, vPlace.xz).rgb, smoothstep(0.35, 0.55, path + (side.r - 0.5) * 0.2));
#endif
    // The textures' own grain frays the edge between the two.
    float level = min(vLevel, facing.y + 0.25) + (top.g - side.r) * 0.12 + patches * 0.05;
    oColor = vec4(Shade(mix(side, top, clamp((level - 0.78) * 40.0, 0.0, 1.0)), vec3(0.0)), 1.0);
}
#endif
