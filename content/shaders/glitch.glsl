// A camera's picture as a bad signal: mirrored beyond two heights, torn sideways, and with its colours apart.
#include "include/post.glsl"
#pragma value flip_down 1
#pragma value scale 1

uniform sampler2D _MainTex;
uniform sampler2D _DispTex;
uniform float _Intensity;
uniform float _ColorIntensity;
uniform float filterRadius;
uniform vec3 direction;
uniform float flip_up;
uniform float flip_down;
uniform float displace;
uniform float scale;

#ifdef FRAGMENT
void main() {
    vec2 uv = vUv;
    uv.y = uv.y < flip_up ? 2.0 * flip_up - uv.y : (uv.y > flip_down ? 2.0 * flip_down - uv.y : uv.y);
    uv.x += (texture(_DispTex, vec2(0.5, uv.y * scale)).r - 0.5) * displace * _Intensity;
    vec2 apart = direction.xy * filterRadius * _ColorIntensity * 0.005;
    oColor = vec4(texture(_MainTex, uv + apart).r, texture(_MainTex, uv).g, texture(_MainTex, uv - apart).b, 1.0);
}
#endif
