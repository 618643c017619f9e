// Models: vertex colour times "_Color" times "_MainTex", in the scene's light.
#include "include/lighting.glsl"
#include "include/surface.glsl"
#pragma value _EmissionColor #000000

uniform vec3 _EmissionColor;

#ifdef VERTEX
void main() {
    vec3 position = WorldPosition();
    gl_Position = ToClip(position);
    PassLight(position, WorldNormal(), aColor.rgb * _Color.rgb);
    PassSurface(aUv);
}
#else
void main() {
    vec4 surface = Surface();
    oColor = vec4(Shade(surface.rgb, _EmissionColor), surface.a);
}
#endif
