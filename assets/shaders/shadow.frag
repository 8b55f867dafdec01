#version 300 es
// A rounded square that fades out towards its edge.
precision highp float;

in vec2 vLocal;

uniform float uStrength;
uniform vec3 uShadowColor;

out vec4 fragColor;

void main() {
    vec2 a = abs(vLocal);
    float d = pow(pow(a.x, 4.0) + pow(a.y, 4.0), 0.25);
    float alpha = uStrength * (1.0 - smoothstep(0.5, 1.0, d));
    fragColor = vec4(uShadowColor, alpha);
}
