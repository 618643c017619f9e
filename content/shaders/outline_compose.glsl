// Pass 1 of the outline: the blurred silhouettes over the camera's picture, outside the silhouettes themselves, firm
// near their edge and fading away from it.
#include "include/post.glsl"
#pragma blend premultiplied

uniform sampler2D _OutlineColourBuffer;
uniform sampler2D _OutlineResultColourBufferPing;

#ifdef FRAGMENT
void main() {
    vec4 blurred = texture(_OutlineResultColourBufferPing, vUv);
    float inside = step(0.002, texture(_OutlineColourBuffer, vUv).a);
    vec3 color = blurred.rgb / max(blurred.a, 0.0001);
    float strength = clamp(blurred.a * 3.2, 0.0, 1.0) * (1.0 - inside);
    oColor = vec4(color * strength, strength);
}
#endif
