// A dashed line along v, with one dash to each repeat of "_MainTexTiling".
#include "include/common.glsl"
#pragma blend alpha
#pragma cull none
#pragma depthWrite false
#pragma queue 3000
#pragma value _TintColor #FFFFFF

uniform vec4 _TintColor;
uniform vec4 _MainTexTiling;

VARYING float vAlong;

#ifdef VERTEX
void main() {
    gl_Position = ToClip(WorldPosition());
    vAlong = aUv.y * _MainTexTiling.y + _MainTexTiling.w;
}
#else
void main() {
    oColor = vec4(_TintColor.rgb, _TintColor.a * smoothstep(0.15, 0.2, abs(fract(vAlong) - 0.5)));
}
#endif
