// The UI's text and icons, and the small shapes between them.
#include "include/ui.glsl"

#ifdef FRAGMENT
void main() {
    oColor = vColor * textureLod(_MainTex, vUv, 0.0).r;
}
#endif
