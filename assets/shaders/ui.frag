#version 300 es
// UI shapes: rounded rectangles with an antialiased (or deliberately soft) edge, radial
// fills, and text from a signed-distance glyph atlas.
precision highp float;

in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;   // pixels from the shape's centre
in vec4 vShape;   // half size x, half size y, corner radius, mode

uniform sampler2D uGlyphs;

out vec4 fragColor;

const float kModeRect = 0.0;
const float kModeText = 1.0;
const float kModeRadial = 2.0;

float RoundedRect(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    float mode = vShape.w;
    float alpha;
    if (abs(mode - kModeText) < 0.5) {
        float distance = texture(uGlyphs, vUv).r;
        // vShape.z widens the edge for soft shadows.
        float edge = max(fwidth(distance), 1e-3) * 0.75 + vShape.z;
        alpha = smoothstep(0.5 - edge, 0.5 + edge, distance);
    } else {
        // vUv.x is the edge softness in pixels for rectangles.
        float softness = max(vUv.x, 1.0);
        float d = RoundedRect(vLocal, vShape.xy, min(vShape.z, min(vShape.x, vShape.y)));
        alpha = clamp(0.5 - d / softness, 0.0, 1.0);
        if (abs(mode - kModeRadial) < 0.5) {
            // Filled clockwise from the top, vUv.y of the full turn.
            float turn = atan(vLocal.x, vLocal.y) / 6.2831853;
            turn = turn < 0.0 ? turn + 1.0 : turn;
            alpha *= step(turn, vUv.y);
        }
    }
    float a = alpha * vColor.a;
    fragColor = vec4(vColor.rgb * a, a);
}
