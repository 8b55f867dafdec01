#version 300 es
// A block's number: glyph quads laid out in the plane of the block's top face, uModel taking
// that plane's units into the world.
precision highp float;

layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;

uniform mat4 uViewProj;
uniform mat4 uModel;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * uModel * vec4(aPosition, 0.0, 1.0);
}
