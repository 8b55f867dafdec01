#version 300 es
// A round soft dot with a brighter core.
precision highp float;

in vec2 vCorner;
in vec4 vColor;

out vec4 fragColor;

void main() {
    float r = length(vCorner);
    float alpha = (1.0 - smoothstep(0.55, 1.0, r)) * vColor.a;
    vec3 color = mix(vColor.rgb, vec3(1.0), 0.35 * (1.0 - smoothstep(0.0, 0.5, r)));
    fragColor = vec4(color * alpha, alpha);
}
