// The editor's grid on a square of twenty cells, fading out from the middle.
#include "include/common.glsl"
#pragma blend alpha
#pragma cull none
#pragma depthWrite false
#pragma queue 2900

uniform vec4 _Color;

VARYING vec2 vCell;

#ifdef VERTEX
void main() {
    gl_Position = ToClip(WorldPosition());
    vCell = (aUv - 0.5) * 20.0;
}
#else
void main() {
    vec2 pixelsFromLine = abs(fract(vCell + 0.5) - 0.5) / fwidth(vCell);
    float line = 1.0 - clamp(min(pixelsFromLine.x, pixelsFromLine.y) - 0.25, 0.0, 1.0);
    oColor = vec4(_Color.rgb, _Color.a * line * (1.0 - smoothstep(1.5, 7.0, length(vCell))));
}
#endif
