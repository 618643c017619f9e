// The UI's textures.
#include "include/ui.glsl"

#ifdef FRAGMENT
uniform float _GrayOut;
uniform float _Premultiplied;

void main() {
    vec4 texel = texture(_MainTex, vUv);
    vec3 color = mix(texel.rgb, vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))), _GrayOut);
    oColor = vec4(color * max(texel.a, _Premultiplied), texel.a) * vColor;
}
#endif
