// Depth as the sun sees it. Only the faces turned away are drawn: lit ones then never shade themselves, and level
// ground costs no pixels.
#include "include/surface.glsl"
#pragma cull front

#ifdef VERTEX
void main() {
    gl_Position = ToClip(WorldPosition());
    PassSurface(aUv);
}
#else
void main() {
    oColor = Surface();
}
#endif
