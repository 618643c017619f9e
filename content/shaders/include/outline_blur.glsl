// One direction of the outline's blur, BLUR_AXIS: five lookups, the outer two between pixels.
#include "include/post.glsl"

uniform sampler2D _MainTex;
uniform float _BlurMultiplier;

#ifdef FRAGMENT
void main() {
    vec2 step = BLUR_AXIS * _BlurMultiplier / uTargetSize;
    oColor = texture(_MainTex, vUv) * 0.28 + (texture(_MainTex, vUv + step) + texture(_MainTex, vUv - step)) * 0.24 +
             (texture(_MainTex, vUv + step * 2.2) + texture(_MainTex, vUv - step * 2.2)) * 0.12;
}
#endif
