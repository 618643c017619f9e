// The vertex stage calls PassLight, and the fragment stage Shade. Sun and sky are worked out for each vertex, which for
// flat faces looks the same as for each pixel and costs far less. Light colours come squared, so that they add up as
// light does.
#include "include/common.glsl"

uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uSunColor;
uniform vec3 uToSun;
// Light of the object's own, added evenly.
uniform float _LocalLight;

// The colour where the sun reaches, and the fog.
VARYING vec4 vLight;

#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
uniform mat4 uWorldToShadow;
// A texel's size in the map and in the world.
uniform vec2 uShadowTexel;
uniform float uShadowStrength;
// What a shadow takes away.
VARYING vec3 vSunlight;
VARYING vec3 vShadowPoint;
#endif

#ifdef LOCAL_LIGHTS
uniform int uLightCount;
uniform vec4 uLightPlaces[4];
uniform vec4 uLightColors[4];
uniform vec4 uLightCones[4];
VARYING vec3 vLitPosition;
VARYING vec3 vLitNormal;
VARYING vec3 vLitTint;
#endif

#ifdef VERTEX
void PassLight(vec3 position, vec3 normal, vec3 tint) {
    vec3 ambient = mix(uAmbientEquator, normal.y > 0.0 ? uAmbientSky : uAmbientGround, abs(normal.y)) + _LocalLight;
    vec3 lit = tint * sqrt(ambient + uSunColor * max(dot(normal, uToSun), 0.0));
    vLight = vec4(lit, FogAt(position));
#ifdef SHADOWS
    vSunlight = (lit - tint * sqrt(ambient)) * uShadowStrength;
    vShadowPoint = (uWorldToShadow * vec4(position + normal * uShadowTexel.y * 1.5, 1.0)).xyz;
#endif
#ifdef LOCAL_LIGHTS
    vLitPosition = position;
    vLitNormal = normal;
    vLitTint = tint;
#endif
}
#else
#ifdef SHADOWS
// 1 in full shadow.
float Shadow() {
#ifdef SOFT_SHADOWS
    vec3 along = vec3(1.1, 0.45, 0.0) * uShadowTexel.x;
    vec3 across = vec3(-along.y, along.x, 0.0);
    float sun = (texture(uShadowMap, vShadowPoint + along) + texture(uShadowMap, vShadowPoint - along) +
                 texture(uShadowMap, vShadowPoint + across) + texture(uShadowMap, vShadowPoint - across)) * 0.25;
#else
    float sun = texture(uShadowMap, vShadowPoint);
#endif
    vec2 fromMiddle = abs(vShadowPoint.xy - 0.5);
    return (1.0 - sun) * clamp((0.5 - max(fromMiddle.x, fromMiddle.y)) * 14.0, 0.0, 1.0);
}
#endif

#ifdef LOCAL_LIGHTS
vec3 LocalLights() {
    vec3 sum = vec3(0.0);
    // Unrolled, so that the arrays are read at fixed places.
    for (int index = 0; index < 4; ++index) {
        if (index >= uLightCount) {
            break;
        }
        vec3 offset = vLitPosition - uLightPlaces[index].xyz;
        float distanceSquared = dot(offset, offset) + 1e-4;
        vec3 direction = offset * inversesqrt(distanceSquared);
        float falloff = max(1.0 - distanceSquared * uLightPlaces[index].w, 0.0);
        float cone = clamp(dot(uLightCones[index], vec4(direction, 1.0)), 0.0, 1.0);
        float facing = max(0.25 - 0.75 * dot(vLitNormal, direction), 0.0);
        sum += uLightColors[index].rgb * (falloff * falloff * cone * facing);
    }
    return sum;
}
#endif

// The light on this pixel, times the tint that PassLight was given.
vec3 Light() {
    vec3 light = vLight.rgb;
#ifdef SHADOWS
    light -= vSunlight * Shadow();
#endif
#ifdef LOCAL_LIGHTS
    light += vLitTint * LocalLights();
#endif
    return light;
}

vec3 Shade(vec3 albedo, vec3 emission) {
    return Fogged(albedo * Light() + emission, vLight.a);
}
#endif
