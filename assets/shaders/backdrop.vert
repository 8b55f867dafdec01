#version 300 es
// One triangle that covers the screen, for the backdrop behind the world.
precision highp float;

out float vHeight;  // 0 at the bottom of the screen, 1 at the top

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = corner.y * 0.5;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
