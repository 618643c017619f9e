// Pass 3 of the phone's post effects, onto the screen: the camera's picture with its glow added, and, far above the
// point in focus, a little of its blurred self.
#include "include/post.glsl"

uniform sampler2D _MainTex;
uniform sampler2D _BlurTexA;
uniform sampler2D _BlurTexD;
uniform float _BloomStrength;
uniform float _DOFApature;
uniform float _DepthFar;

#ifdef FRAGMENT
void main() {
    vec3 color = texture(_MainTex, vUv).rgb;
    // Without a depth picture the top of the view stands for what is far: the nearer the focus, the more it blurs.
    float focus = clamp(6.0 / max(_DepthFar, 1.0), 0.2, 1.0);
    float blur = clamp(_DOFApature, 0.0, 1.0) * 0.5 * focus * smoothstep(0.7, 1.0, vUv.y);
    color = mix(color, texture(_BlurTexA, vUv).rgb, blur);
    oColor = vec4(color + texture(_BlurTexD, vUv).rgb * _BloomStrength, 1.0);
}
#endif
