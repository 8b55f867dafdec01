#version 300 es
// Lit meshes, with the jelly deformation for block bodies.
//
// The jelly works in world space on the part of the body above its base plane (the block's
// own origin height, where it stands on the board):
//   _Angle        bends the body about _RotationAxis through the base; each slice turns by an
//                 angle growing with its height, so the top leans most. 0 leaves it untouched.
//   _Offset.y     sweeping from 1 to -1 moves a band of squash (wider and shorter) from the top
//                 down to the base. The band lies wholly outside the body at y >= 1 and its
//                 strength fades to nothing by y = -0.5, so both ends of the sweep show the
//                 body at rest, however few frames the sweep got.
precision highp float;

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;

uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform float uDeform;     // 1 while a jelly body's parameters bend or squash it, else 0
uniform float uClip;       // 1: nothing under the base plane shows (bodies reaching through the board)
uniform float uBaseY;      // world height the body stands on
uniform float uTopY;       // world height of the body's top at rest
uniform float _Angle;
uniform vec4 _RotationAxis;
uniform vec4 _Offset;

out vec3 vWorld;
out vec3 vNormal;
out float vHeight;         // height above the base, in world units

const float kBendPerUnit = 0.13;   // radians of lean at the top per unit of _Angle
const float kBandHalfWidth = 0.32; // of the body's visible height
const float kBulge = 0.3;          // widening at the band's centre
const float kSquash = 0.45;        // share of the band's height pressed out of the body

mat3 AxisAngle(vec3 axis, float angle) {
    float s = sin(angle);
    float c = cos(angle);
    float t = 1.0 - c;
    vec3 a = axis;
    return mat3(t * a.x * a.x + c,       t * a.x * a.y + s * a.z, t * a.x * a.z - s * a.y,
                t * a.x * a.y - s * a.z, t * a.y * a.y + c,       t * a.y * a.z + s * a.x,
                t * a.x * a.z + s * a.y, t * a.y * a.z - s * a.x, t * a.z * a.z + c);
}

// The antiderivative of the band's profile (1 - x^2)^2 over x in [-1, 1].
float BandIntegral(float x) {
    x = clamp(x, -1.0, 1.0);
    return x - 2.0 * x * x * x / 3.0 + x * x * x * x * x / 5.0;
}

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 p = world.xyz;
    // What lies under the base is folded flat just below it, where the board hides it; this
    // clips without discarding fragments, which would cost the early depth test.
    if (uClip > 0.5) p.y = max(p.y, uBaseY - 0.01);
    vec3 n = normalize(uNormalMatrix * aNormal);
    float visible = max(uTopY - uBaseY, 0.05);
    float h = max(p.y - uBaseY, 0.0);

    if (uDeform > 0.5) {
        vec3 axisPoint = (uModel * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
        vec3 base = vec3(axisPoint.x, uBaseY, axisPoint.z);
        float u = h / visible;

        // Merge wave: a band of squash travelling from the top down to the base.
        float travel = clamp((1.0 - _Offset.y) / 1.5, 0.0, 1.0);
        float strength = sin(3.14159265 * travel);
        float w = kBandHalfWidth;
        float centre = 1.0 + w - travel * (1.0 + 2.0 * w);
        float x = (u - centre) / w;
        float profile = x * x < 1.0 ? (1.0 - x * x) * (1.0 - x * x) : 0.0;
        float widen = 1.0 + kBulge * strength * profile;
        float pressed = kSquash * strength * w * visible * (BandIntegral(x) - BandIntegral(-centre / w));
        vec2 radial = p.xz - base.xz;
        p.xz = base.xz + radial * widen;
        if (p.y > uBaseY) p.y = max(uBaseY, p.y - pressed);
        // The band's slope tilts the side normals up or down where it widens or narrows.
        float slope = -4.0 * x * (1.0 - x * x) * kBulge * strength * length(radial) / (w * visible);
        if (profile > 0.0) n = normalize(n - vec3(0.0, slope * length(n.xz), 0.0));

        // Move tilt: slices above the base turn about the axis, more the higher they are.
        vec3 axis = _RotationAxis.xyz;
        if (abs(_Angle) > 1e-5 && dot(axis, axis) > 1e-8) {
            axis = normalize(axis);
            float lean = _Angle * kBendPerUnit * u * (0.6 + 0.4 * u);
            mat3 turn = AxisAngle(axis, lean);
            p = base + turn * (p - base);
            n = turn * n;
        }
    }

    vWorld = p;
    vNormal = n;
    vHeight = h;
    gl_Position = uViewProj * vec4(p, 1.0);
}
