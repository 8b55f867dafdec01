#version 300 es
// Particles as camera-facing quads, spread from their centre in view space.
precision highp float;

layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;

uniform mat4 uView;
uniform mat4 uProj;

out vec2 vCorner;
out vec4 vColor;

void main() {
    vec4 center = uView * vec4(aCenter, 1.0);
    center.xy += aCorner * aSize * 0.5;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uProj * center;
}
