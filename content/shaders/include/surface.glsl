// A surface's main texture and alpha. The vertex stage calls PassSurface, and the fragment stage Surface.
#include "include/common.glsl"
#pragma value _Color #FFFFFF
#pragma value _Alpha 1
#pragma value _MainTexTiling 1 1 0 0

uniform vec4 _Color;
uniform float _Alpha;

#ifdef TEXTURED
uniform sampler2D _MainTex;
uniform vec4 _MainTexTiling;
VARYING vec2 vUv;
#endif

#if defined(BLENDED) || defined(CUTOUT)
uniform float _AlphaThreshold;
VARYING float vAlpha;
#endif

#ifdef VERTEX
void PassSurface(vec2 uv) {
#ifdef TEXTURED
    vUv = uv * _MainTexTiling.xy + _MainTexTiling.zw;
#endif
#if defined(BLENDED) || defined(CUTOUT)
    vAlpha = aColor.a * _Color.a;
#endif
}
#else
// The texture's colour, without "_Color" and the vertex's; the whole alpha.
vec4 Surface() {
    vec4 surface = vec4(1.0);
#ifdef TEXTURED
    surface = texture(_MainTex, vUv);
#endif
#ifdef CUTOUT
    if (surface.a * vAlpha < _AlphaThreshold) {
        discard;
    }
#endif
#ifdef BLENDED
    return vec4(surface.rgb, surface.a * vAlpha * _Alpha);
#else
    return vec4(surface.rgb, 1.0);
#endif
}
#endif
