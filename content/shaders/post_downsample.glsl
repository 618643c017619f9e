// Pass 1 of the phone's bloom: the picture, smaller and a little blurred.
#include "include/post.glsl"

uniform sampler2D _MainTex;

#ifdef FRAGMENT
void main() {
    oColor = vec4(Box4(_MainTex, vUv, 1.0).rgb, 1.0);
}
#endif
