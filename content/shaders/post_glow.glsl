// Pass 4 of the phone's bloom, in place of passes 1 and 0 where it must be cheap: the glow straight from the picture.
#include "include/post.glsl"

uniform sampler2D _MainTex;
uniform float _BloomCutoff;

#ifdef FRAGMENT
void main() {
    oColor = vec4(Glow(Box4(_MainTex, vUv, 1.5).rgb, _BloomCutoff), 1.0);
}
#endif
