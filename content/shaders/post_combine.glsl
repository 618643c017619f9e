// Pass 0 of the phone's bloom: the two smaller pictures of the glow, blurred once more and added up.
#include "include/post.glsl"

uniform sampler2D _BlurTexA;
uniform sampler2D _BlurTexB;

#ifdef FRAGMENT
void main() {
    oColor = vec4(Tent9(_BlurTexA, vUv, 2.0).rgb * 0.4 + Tent9(_BlurTexB, vUv, 2.0).rgb * 0.9, 1.0);
}
#endif
