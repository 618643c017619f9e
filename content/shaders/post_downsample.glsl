// Pass 1 of the phone's bloom: the glow of the picture, smaller and a little blurred. The second time, from the first
// one's result, it keeps only the brightest of the glow.
#include "include/post.glsl"

uniform sampler2D _MainTex;
uniform float _BloomCutoff;

#ifdef FRAGMENT
void main() {
    oColor = vec4(Glow(Box4(_MainTex, vUv, 1.0).rgb, _BloomCutoff), 1.0);
}
#endif
