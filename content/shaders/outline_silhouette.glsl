// An outlined object's shape in its outline colour, into the outline's own buffer.
#include "include/common.glsl"
#pragma cull none

uniform vec4 _OutlineColour;

#ifdef VERTEX
void main() {
    gl_Position = ToClip(WorldPosition());
}
#else
void main() {
    oColor = vec4(_OutlineColour.rgb * _OutlineColour.a, max(_OutlineColour.a, 0.004));
}
#endif
