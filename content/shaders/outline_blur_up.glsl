// Pass 1 of the outline's blur.
#define BLUR_AXIS vec2(0.0, 1.0)
#include "include/outline_blur.glsl"
