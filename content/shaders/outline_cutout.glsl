// The silhouette of a cut-out surface, such as leaves: only where its picture is solid enough.
#include "include/common.glsl"

uniform vec4 _OutlineColour;
uniform sampler2D _OverrideTexture;
uniform float _AlphaThreshold;

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    gl_Position = ToClip(WorldPosition());
    vUv = aUv;
}
#else
void main() {
    if (texture(_OverrideTexture, vUv).a < _AlphaThreshold) {
        discard;
    }
    oColor = vec4(_OutlineColour.rgb * _OutlineColour.a, max(_OutlineColour.a, 0.004));
}
#endif
