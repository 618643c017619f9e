// A painted sky: "_Tex" is a cube, or a picture that makes one.
#include "include/sky_view.glsl"
#pragma value _Color #FFFFFF

uniform samplerCube _Tex;
uniform vec3 _Color;

#ifdef FRAGMENT
void main() {
    oColor = vec4(texture(_Tex, vDirection).rgb * _Color, 1.0);
}
#endif
