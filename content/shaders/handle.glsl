// The editor's handles: their own colour and alpha, over the world whatever stands in front. A ring that is told where
// the camera stands draws its far half at a third of its alpha.
#include "include/common.glsl"
#pragma name Shaders/HandleShader
#pragma name HandleShader
#pragma blend alpha
#pragma cull none
#pragma depthTest false
#pragma depthWrite false
#pragma queue 4500
#pragma value _Color #FFFFFF

uniform vec4 _Color;
uniform vec4 _CameraPosition;
uniform float _CameraDistance;

VARYING vec3 vWorld;

#ifdef VERTEX
void main() {
    vWorld = WorldPosition();
    gl_Position = ToClip(vWorld);
}
#else
void main() {
    float alpha = _Color.a;
    if (_CameraDistance > 0.0 && distance(vWorld, _CameraPosition.xyz) > _CameraDistance) {
        alpha /= 3.0;
    }
    oColor = vec4(_Color.rgb, alpha);
}
#endif
