// Lit and see-through, without a shadow.
#include "lit.glsl"
#pragma blend alpha
#pragma depthWrite false
#pragma queue 3000
