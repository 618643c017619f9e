// The vertex stage of a sky: it covers what nothing else has, and gives each pixel's direction.
#include "include/common.glsl"
#pragma depthWrite false

VARYING vec3 vDirection;

#ifdef VERTEX
void main() {
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);
    vDirection = uCameraForward + uCameraRight * aPosition.x + uCameraUp * aPosition.y;
}
#endif
