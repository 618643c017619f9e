// Anti-aliasing after the fact, for where multisampling costs too much: each pixel is blurred along the edge that runs
// through it, and not across.
#include "include/common.glsl"
#pragma depthTest false
#pragma depthWrite false

uniform sampler2D uPicture;

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    gl_Position = vec4(aPosition.xy, 0.0, 1.0);
    vUv = aUv;
}
#else
float Brightness(vec4 color) {
    return dot(color.rgb, vec3(0.35, 0.5, 0.15));
}

void main() {
    vec2 pixel = 1.0 / uTargetSize;
    float lowerLeft = Brightness(texture(uPicture, vUv + pixel * vec2(-0.5, -0.5)));
    float lowerRight = Brightness(texture(uPicture, vUv + pixel * vec2(0.5, -0.5)));
    float upperLeft = Brightness(texture(uPicture, vUv + pixel * vec2(-0.5, 0.5)));
    float upperRight = Brightness(texture(uPicture, vUv + pixel * vec2(0.5, 0.5)));
    vec2 along = vec2(lowerLeft + lowerRight - upperLeft - upperRight, lowerRight + upperRight - lowerLeft - upperLeft);
    vec2 reach = clamp(along / (min(abs(along.x), abs(along.y)) + 0.04), -3.0, 3.0) * pixel * 0.4;
    oColor = (texture(uPicture, vUv + reach) + texture(uPicture, vUv - reach)) * 0.5;
}
#endif
