// A projector's picture, on the faces turned towards it.
#include "include/common.glsl"
#pragma blend alpha
#pragma cull none
#pragma depthWrite false

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform mat4 uWorldToProjector;
uniform vec3 uProjectorForward;
uniform float uDistanceFade;

VARYING vec3 vPoint;
VARYING vec2 vFacingAndFog;

#ifdef VERTEX
void main() {
    vec3 position = WorldPosition();
    gl_Position = ToClip(position);
    vPoint = (uWorldToProjector * vec4(position, 1.0)).xyz;
    vFacingAndFog = vec2(-dot(WorldNormal(), uProjectorForward) * 6.0, FogAt(position));
}
#else
void main() {
    vec3 outwards = abs(vPoint);
    float isInside = step(max(outwards.x, max(outwards.y, outwards.z)), 1.0);
    float fade = 1.0 - uDistanceFade * (vPoint.z * 0.5 + 0.5);
    vec4 color = texture(_MainTex, vPoint.xy * 0.5 + 0.5) * _Color;
    oColor = vec4(Fogged(color.rgb, vFacingAndFog.y), color.a * isInside * fade * clamp(vFacingAndFog.x, 0.0, 1.0));
}
#endif
