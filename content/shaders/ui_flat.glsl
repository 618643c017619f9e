// The UI's large plain areas.
#include "include/ui.glsl"

#ifdef FRAGMENT
void main() {
    oColor = vColor;
}
#endif
