#version 300 es
// One triangle that covers the screen, for the backdrop behind the world.
precision highp float;

out vec2 vScreen;  // 0 at the screen's lower-left corner, 1 at its upper-right

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    // The triangle reaches past the screen to 2 on each axis; the screen itself spans 0 to 1.
    vScreen = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
