#version 300 es
// The camera's background colour with depth: lighter above and darker below (the colour itself at
// the sides halfway up), a soft light across the screen behind the board, and the sides a
// shade darker. A handful of operations per pixel, no texture. Rows keep one shade apart from
// the gentle side darkening, so a row's edge pixel still stands for the backdrop of that row.
precision highp float;

in vec2 vScreen;

uniform vec3 uBackground;

out vec4 fragColor;

void main() {
    float y = vScreen.y;
    float shade = mix(0.72, 1.16, smoothstep(0.0, 1.0, y));
    // The light behind the board, brightest a little below the middle.
    shade *= 1.0 + 0.10 * exp(-pow((y - 0.42) / 0.22, 2.0));
    float side = abs(vScreen.x - 0.5) * 2.0;
    shade *= 1.0 - 0.06 * side * side;
    // The colour itself at the sides halfway up, where the camera's background is set by eye.
    shade /= mix(0.72, 1.16, 0.5) * (1.0 + 0.10 * exp(-pow(0.08 / 0.22, 2.0))) * 0.94;
    fragColor = vec4(clamp(uBackground * shade, 0.0, 1.0), 1.0);
}
