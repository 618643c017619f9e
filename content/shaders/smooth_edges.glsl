// Anti-aliasing after the fact, for where multisampling costs too much: each pixel is blurred along the edge that runs
// through it, and not across.
#include "include/post.glsl"

uniform sampler2D uPicture;

#ifdef FRAGMENT
void main() {
    // Pixels are shaded in blocks of two by two. Each looks outwards from its corner, so with one lookup apiece the
    // block knows the slope across four by four.
    vec2 pixel = 1.0 / uTargetSize;
    vec2 outwards = fract(gl_FragCoord.xy * 0.5) * 2.0 - 1.0;
    outwards *= vec2(dFdx(outwards.x), dFdy(outwards.y));
    float brightness = dot(texture(uPicture, vUv + outwards * pixel).rgb, vec3(0.35, 0.5, 0.15));
    vec2 along = vec2(-dFdy(brightness), dFdx(brightness));
    vec2 reach = clamp(along / (min(abs(along.x), abs(along.y)) + 0.03), -3.0, 3.0) * pixel * 0.4;
    oColor = (texture(uPicture, vUv + reach) + texture(uPicture, vUv - reach)) * 0.5;
}
#endif
