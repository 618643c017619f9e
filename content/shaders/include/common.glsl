// The engine's vertex, the camera, and fog.

uniform mat4 uWorldToClip;
uniform vec2 uTargetSize;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
// From the middle of the view to its edge, one unit ahead.
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform float uTime;
uniform vec4 uFogPlane;
uniform vec3 uFogColor;

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 12) in vec4 aTransformX;
layout(location = 13) in vec4 aTransformY;
layout(location = 14) in vec4 aTransformZ;

vec3 ToWorld(vec3 point) {
    vec4 local = vec4(point, 1.0);
    return vec3(dot(aTransformX, local), dot(aTransformY, local), dot(aTransformZ, local));
}

vec3 WorldPosition() {
    return ToWorld(aPosition);
}

vec3 WorldNormal() {
    vec3 x = aTransformX.xyz;
    vec3 y = aTransformY.xyz;
    vec3 z = aTransformZ.xyz;
    vec3 normal = aNormal / (x * x + y * y + z * z + 1e-12);
    return normalize(vec3(dot(x, normal), dot(y, normal), dot(z, normal)));
}

vec4 ToClip(vec3 position) {
    return uWorldToClip * vec4(position, 1.0);
}

// Not yet limited to 0..1, so that it interpolates exactly.
float FogAt(vec3 position) {
    return dot(uFogPlane, vec4(position, 1.0));
}
#else
out vec4 oColor;

vec3 Fogged(vec3 color, float fog) {
    return mix(color, uFogColor, clamp(fog, 0.0, 1.0));
}
#endif
