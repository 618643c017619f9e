// Particles, lines and trails: unlit, see-through, seen from both sides, and thinning out in the fog.
#include "include/surface.glsl"
#pragma blend alpha
#pragma cull none
#pragma depthWrite false
#pragma queue 3000
#pragma value _TintColor #FFFFFF

uniform vec4 _TintColor;

VARYING vec4 vTint;

#ifdef VERTEX
void main() {
    vec3 position = WorldPosition();
    gl_Position = ToClip(position);
    vTint = vec4(aColor.rgb * _Color.rgb, clamp(1.0 - FogAt(position), 0.0, 1.0)) * _TintColor;
    PassSurface(aUv);
}
#else
void main() {
    oColor = Surface() * vTint;
}
#endif
