// Level water of any size, on as little as two triangles: its pattern lies in the world.
#include "include/common.glsl"
#pragma blend alpha
#pragma cull none
#pragma depthWrite false
#pragma queue 2900
#pragma value _Color #2CC3E6C8
#pragma value _DeepColor #1B8FE0
#pragma value _FoamColor #E8FDFF88
#pragma value _PatternSize 22
#pragma value _Speed 1
#pragma value _Noise noise

uniform vec4 _Color;
uniform vec3 _DeepColor;
uniform vec4 _FoamColor;
uniform float _PatternSize;
uniform float _Speed;
uniform sampler2D _Noise;
// The colour of the low sky, and how strongly it is mirrored.
uniform vec4 uSkyReflection;
uniform vec3 uAmbientSky;
uniform vec3 uSunColor;
uniform vec3 uToSun;

VARYING vec4 vFromEyeAndFog;

#ifdef VERTEX
void main() {
    vec3 position = WorldPosition();
    gl_Position = ToClip(position);
    vFromEyeAndFog = vec4(position - uCameraPosition, FogAt(position));
}
#else
void main() {
    vec2 place = (vFromEyeAndFog.xz + uCameraPosition.xz) / _PatternSize;
    float time = uTime * _Speed;
    vec3 swell = texture(_Noise, place * 0.37 + time * vec2(0.006, 0.011)).rgb - 0.5;
    vec3 ripple = texture(_Noise, place + swell.rb * vec2(0.1, 0.035) - time * vec2(0.013, 0.004)).rgb;

    vec3 view = normalize(vFromEyeAndFog.xyz);
    float grazing = 1.0 - abs(view.y);
    grazing *= grazing;
    vec3 color = mix(_Color.rgb, _DeepColor, clamp(grazing * 0.7 + swell.r * 0.9 + ripple.g * 0.25, 0.0, 1.0));
    float foam = (1.0 - smoothstep(0.02, 0.08, ripple.g + swell.r * 0.3)) * _FoamColor.a;
    color = mix(color, _FoamColor.rgb, foam) * sqrt(uAmbientSky + uSunColor * max(uToSun.y, 0.0));
    grazing *= grazing;
    color = mix(color, uSkyReflection.rgb, grazing * grazing * uSkyReflection.a * 0.6);

    vec3 mirrored = vec3(view.x + swell.b * 0.5, -view.y, view.z + (ripple.b - 0.5) * 0.5);
    vec3 missed = mirrored - uToSun;
    color += uSunColor * clamp(1.0 - dot(missed, missed) * 90.0, 0.0, 1.0);

    float fog = clamp(vFromEyeAndFog.w, 0.0, 1.0);
    oColor = vec4(Fogged(color, fog), mix(_Color.a, 1.0, max(max(grazing, foam), fog)));
}
#endif
