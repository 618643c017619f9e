// Things that shine by themselves: their own colour whatever the light, but in the fog.
#include "include/surface.glsl"

VARYING vec4 vTintAndFog;

#ifdef VERTEX
void main() {
    vec3 position = WorldPosition();
    gl_Position = ToClip(position);
    vTintAndFog = vec4(aColor.rgb * _Color.rgb, FogAt(position));
    PassSurface(aUv);
}
#else
void main() {
    vec4 surface = Surface();
    oColor = vec4(Fogged(surface.rgb * vTintAndFog.rgb, vTintAndFog.a), surface.a);
}
#endif
