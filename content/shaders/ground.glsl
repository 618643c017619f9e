// Lit, with patches and a grain that lie in the world, for ground that has no texture of its own.
#include "include/lighting.glsl"
#pragma value _Color #FFFFFF
#pragma value _PatchColor #FCFCEE
#pragma value _PatternSize 15
#pragma value _Noise noise

uniform vec3 _Color;
uniform vec3 _PatchColor;
uniform float _PatternSize;
uniform sampler2D _Noise;

VARYING vec2 vPlace;

#ifdef VERTEX
void main() {
    vec3 position = WorldPosition();
    gl_Position = ToClip(position);
    PassLight(position, WorldNormal(), aColor.rgb * _Color);
    vPlace = position.xz / _PatternSize;
}
#else
void main() {
    vec3 noise = texture(_Noise, vPlace).rgb;
    float patches = smoothstep(0.5, 0.53, noise.r);
    float flecks = smoothstep(0.7, 0.76, noise.b) + smoothstep(0.22, 0.28, noise.b) - 1.0;
    oColor = vec4(Shade(mix(vec3(0.93, 0.93, 0.86), _PatchColor, patches) * (1.0 + flecks * 0.07), vec3(0.0)), 1.0);
}
#endif
