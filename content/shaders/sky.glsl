// A gradient from the fog's colour at the horizon, with the sun and drifting clouds.
#include "include/sky_view.glsl"
#pragma value _ZenithColor #3D8BF2
#pragma value _CloudColor #FFFFFF
#pragma value _CloudShade #C9DBF7
#pragma value _CloudCover 0.42
#pragma value _CloudSpeed 0.002
#pragma value _Noise noise
// Below the horizon it is all fog, which the camera then draws by a cheap clear.
#pragma value _EndsAtHorizon 1

uniform vec3 _ZenithColor;
uniform vec4 _CloudColor;
uniform vec3 _CloudShade;
uniform float _CloudCover;
uniform float _CloudSpeed;
uniform sampler2D _Noise;
uniform vec3 uSunColor;
uniform vec3 uToSun;

#ifdef FRAGMENT
void main() {
    vec3 direction = normalize(vDirection);
    float height = max(direction.y, 0.0);
    float haze = 1.0 - height;
    haze *= haze;
    vec3 color = mix(_ZenithColor, uFogColor, haze * haze);

    float fromSun = 1.0 - dot(direction, uToSun);
    color += uSunColor * (0.004 / (fromSun + 0.012) + clamp((0.0012 - fromSun) * 4000.0, 0.0, 1.0)) * (1.0 - haze * haze);

    vec2 overhead = direction.xz / (height + 0.4) * 0.5 + uTime * _CloudSpeed;
    float thickness = textureLod(_Noise, overhead, 0.0).a - (0.8 - _CloudCover * 0.55);
    vec3 cloud = mix(_CloudColor.rgb, _CloudShade, clamp(thickness * 4.0 - 0.3, 0.0, 1.0));
    float cover = smoothstep(0.0, 0.035, thickness) * min(height * 11.0, 1.0) * _CloudColor.a;
    oColor = vec4(mix(color, cloud, cover), 1.0);
}
#endif
