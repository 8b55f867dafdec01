#version 300 es
// The camera's background colour as a soft vertical gradient: a little lighter above and
// darker below, and exactly the colour itself halfway up.
precision highp float;

in float vHeight;

uniform vec3 uBackground;

out vec4 fragColor;

void main() {
    float shade = mix(0.86, 1.14, vHeight);
    fragColor = vec4(clamp(uBackground * shade, 0.0, 1.0), 1.0);
}
