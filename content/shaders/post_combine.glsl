// Pass 0 of the phone's bloom: the glow of the two smaller pictures, blurred once more.
#include "include/post.glsl"

uniform sampler2D _BlurTexA;
uniform sampler2D _BlurTexB;
uniform float _BloomCutoff;

#ifdef FRAGMENT
void main() {
    vec3 near = Box4(_BlurTexA, vUv, 1.0).rgb;
    vec3 wide = Box4(_BlurTexB, vUv, 1.5).rgb;
    oColor = vec4(Glow(near, _BloomCutoff) * 0.45 + Glow(wide, _BloomCutoff) * 0.55, 1.0);
}
#endif
