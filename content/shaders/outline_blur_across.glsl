// Pass 0 of the outline's blur.
#define BLUR_AXIS vec2(1.0, 0.0)
#include "include/outline_blur.glsl"
