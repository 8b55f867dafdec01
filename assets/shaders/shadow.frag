#version 300 es
// A rounded square that fades out towards its edge.
precision highp float;

in vec2 vLocal;

uniform float uStrength;
uniform vec3 uShadowColor;

out vec4 fragColor;

void main() {
    vec2 a = abs(vLocal);
    // The 4-norm, by products and square roots: pow costs a software renderer far more.
    vec2 a2 = a * a;
    float d = sqrt(sqrt(dot(a2, a2)));
    float alpha = uStrength * (1.0 - smoothstep(0.5, 1.0, d));
    fragColor = vec4(uShadowColor, alpha);
}
