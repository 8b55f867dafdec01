#version 300 es
// A soft blob on the ground under a block: a quad lying flat, placed by uModel.
precision highp float;

layout(location = 0) in vec3 aPosition;

uniform mat4 uViewProj;
uniform mat4 uModel;

out vec2 vLocal;

void main() {
    vLocal = aPosition.xz * 2.0;
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
