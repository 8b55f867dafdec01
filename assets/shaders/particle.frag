#version 300 es
// A round soft dot in the particle's colour with a brighter core.
precision highp float;

in vec2 vCorner;
in vec4 vColor;

out vec4 fragColor;

void main() {
    float r = length(vCorner);
    float alpha = (1.0 - smoothstep(0.55, 1.0, r)) * vColor.a;
    // The start colour with a bright core, so a burst shows against a body of its colour.
    vec3 color = mix(vColor.rgb, vec3(1.0), 0.6 * (1.0 - smoothstep(0.0, 0.65, r)));
    fragColor = vec4(color * alpha, alpha);
}
