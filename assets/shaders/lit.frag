#version 300 es
// Soft shading for the board: wrapped diffuse light, sky and ground ambient, a glossy
// highlight and a rim that make the jelly read as soft, and darkening towards the base.
precision highp float;

in vec3 vWorld;
in vec3 vNormal;
in float vHeight;

uniform vec4 uColor;
uniform vec3 uAlbedo;       // uColor's rgb in linear light
uniform vec3 uLightDir;     // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform float uJelly;
uniform float uGloss;       // highlight strength
uniform float uPrecious;    // inner glow of the high values, 0 to 1
uniform float uOutline;     // 1: the rounded edges dark, the flat faces as they are

out vec4 fragColor;

// Gamma 2 keeps the conversion cheap enough for software renderers.
vec3 ToDisplay(vec3 c) { return sqrt(max(c, vec3(0.0))); }

void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 l = normalize(uLightDir);
    vec3 albedo = uAlbedo;

    float wrapped = max((dot(n, l) + 0.4) / 1.4, 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float occlusion = uJelly > 0.5 ? mix(0.55, 1.0, smoothstep(0.0, 0.45, vHeight)) : 1.0;
    vec3 lit = albedo * (ambient + uLightColor * wrapped) * occlusion;

    vec3 halfway = normalize(l + v);
    // The 40th power by squaring: pow costs a software renderer far more.
    float h1 = max(dot(n, halfway), 0.0);
    float h2 = h1 * h1;
    float h8 = h2 * h2 * h2 * h2;
    float h32 = h8 * h8 * h8 * h8;
    float highlight = h32 * h8 * uGloss;
    float edge = 1.0 - max(dot(n, v), 0.0);
    float rim = edge * edge * edge * 0.35 * uJelly;
    lit += uLightColor * highlight + (albedo * 0.6 + vec3(0.25)) * rim * occlusion;

    // A warm light from within that grows towards the sides' silhouette, and a brighter gloss:
    // the values near the win look lit rather than painted. The top keeps its own hue, which is
    // how the value reads from above.
    float sides = 1.0 - max(n.y, 0.0);
    lit += uPrecious * (albedo * 0.22 + vec3(0.55, 0.45, 0.22) * edge * edge * sides * 0.9 + uLightColor * highlight * 1.5);
    // The faces are flat and the edges round, so a normal off every axis lies on an edge.
    if (uOutline > 0.5) {
        float axis = max(max(abs(n.x), abs(n.y)), abs(n.z));
        lit *= mix(0.02, 1.0, smoothstep(0.80, 0.93, axis));
    }

    fragColor = vec4(ToDisplay(lit), uColor.a);
}
