// What the UI's shaders share. Their colours come out multiplied by their alpha.
uniform mat4 _ToClip;

VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

void main() {
    gl_Position = _ToClip * vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
}
#else
uniform sampler2D _MainTex;
out vec4 oColor;
#endif
