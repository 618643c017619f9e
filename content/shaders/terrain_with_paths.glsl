// The ground of a game that has paths.
#define PATHS
#include "terrain.glsl"
