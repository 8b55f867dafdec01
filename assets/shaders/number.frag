#version 300 es
// The glyphs of a block's number from the signed-distance atlas, edged by their on-screen size
// so that they stay crisp from every distance.
precision highp float;

in vec2 vUv;
in vec4 vColor;

uniform sampler2D uGlyphs;

out vec4 fragColor;

void main() {
    float distance = texture(uGlyphs, vUv).r;
    float edge = max(fwidth(distance), 1e-3) * 0.75;
    float a = smoothstep(0.5 - edge, 0.5 + edge, distance) * vColor.a;
    fragColor = vec4(vColor.rgb * a, a);
}
