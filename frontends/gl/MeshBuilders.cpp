// Rounded boxes from a subdivided cube whose points are pulled onto an inner box plus an
// ellipsoidal shell: the faces stay flat and the edges round, with shared normals at seams.
#include "frontends/gl/MeshBuilders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace frontends::gl {

namespace {

// Grid coordinates along one axis from -h to h: dense over the rounded ends, sparse between.
std::vector<float> AxisStops(float h, float r, int flat, int corner) {
    std::vector<float> stops;
    const float inner = h - r;
    for (int i = 0; i < corner; ++i) stops.push_back(-h + r * float(i) / float(corner));
    for (int i = 0; i < flat; ++i) stops.push_back(-inner + 2.0f * inner * float(i) / float(flat));
    for (int i = 0; i <= corner; ++i) stops.push_back(inner + r * float(i) / float(corner));
    return stops;
}

// Pulls a point of the box's surface onto the rounded surface; returns its outward normal.
MeshVertex Round(engine::Vec3 p, const RoundedBoxShape& s) {
    const engine::Vec3 inner = s.halfExtents - s.radius;
    const engine::Vec3 core = glm::clamp(p, -inner, inner);
    const engine::Vec3 out = (p - core) / s.radius;  // unit-ball coordinates of the shell
    const float length = glm::length(out);
    engine::Vec3 dir = length > 1e-6f ? out / length : engine::Vec3(0.0f, 1.0f, 0.0f);
    engine::Vec3 position = core + dir * s.radius;
    engine::Vec3 normal = glm::normalize(dir / s.radius);
    return {position + s.center, normal};
}

struct Face {
    int normalAxis;
    float sign;
    int u, v;  // in-face axes with u x v pointing outward
};

constexpr std::array<Face, 6> kFaces{{
    {0, 1.0f, 1, 2}, {0, -1.0f, 2, 1}, {1, 1.0f, 2, 0},
    {1, -1.0f, 0, 2}, {2, 1.0f, 0, 1}, {2, -1.0f, 1, 0},
}};

}  // namespace

MeshData BuildRoundedBox(const RoundedBoxShape& input) {
    RoundedBoxShape s = input;
    s.radius = glm::clamp(s.radius, engine::Vec3(1e-4f), s.halfExtents);
    std::array<std::vector<float>, 3> stops;
    for (int axis = 0; axis < 3; ++axis)
        stops[axis] = AxisStops(s.halfExtents[axis], s.radius[axis], std::max(1, s.flatSegments[axis]),
                                std::max(1, s.cornerSegments[axis]));

    MeshData mesh;
    for (const Face& face : kFaces) {
        if (s.openBottom && face.normalAxis == 1 && face.sign < 0.0f) continue;
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const std::vector<float>& us = stops[face.u];
        const std::vector<float>& vs = stops[face.v];
        for (float vv : vs)
            for (float uu : us) {
                engine::Vec3 p(0.0f);
                p[face.normalAxis] = face.sign * s.halfExtents[face.normalAxis];
                p[face.u] = uu;
                p[face.v] = vv;
                mesh.vertices.push_back(Round(p, s));
            }
        const auto rowLength = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
            for (std::uint32_t i = 0; i + 1 < rowLength; ++i) {
                std::uint32_t a = base + j * rowLength + i;
                std::uint32_t b = a + 1;
                std::uint32_t c = a + rowLength + 1;
                std::uint32_t d = a + rowLength;
                mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
            }
    }
    return mesh;
}

namespace {

// Two steps round an edge instead of three: about a pixel further from the true curve while a
// rounding spans under some 25 pixels, the light detail's range.
void Lighten(RoundedBoxShape& s) { s.cornerSegments = glm::min(s.cornerSegments, glm::ivec3(2)); }

RoundedBoxShape JellyBlockShape(MeshDetail detail) {
    RoundedBoxShape s;
    const float halfHeight = (kBlockTop - kBlockBottom) * 0.5f;
    s.center = {0.0f, kBlockBottom + halfHeight, 0.0f};
    s.halfExtents = {kBlockHalfWidth, halfHeight, kBlockHalfWidth};
    s.radius = {0.17f, 0.17f, 0.17f};
    // Enough rings up the column for the bend and the wave to read as smooth curves; the
    // flat sides need no more across, since the jelly only scales them as a whole.
    s.flatSegments = {1, 18, 1};
    // Three steps round each edge of so small a radius stray from the true curve by under a
    // pixel at the board's size, and smooth normals hide the facets.
    s.cornerSegments = {3, 3, 3};
    if (detail == MeshDetail::Light) {
        // A bend spread over ten rings still reads as a curve on a small block.
        s.flatSegments.y = 10;
        Lighten(s);
    }
    return s;
}

}  // namespace

MeshData BuildJellyBlock(MeshDetail detail) { return BuildRoundedBox(JellyBlockShape(detail)); }

MeshData BuildJellyBlockAtRest(MeshDetail detail) {
    RoundedBoxShape s = JellyBlockShape(detail);
    s.flatSegments = {1, 1, 1};
    return BuildRoundedBox(s);
}

MeshData BuildTile(MeshDetail detail) {
    RoundedBoxShape s;
    s.center = {0.0f, -0.07f, 0.0f};
    s.halfExtents = {0.47f, 0.07f, 0.47f};
    s.radius = {0.14f, 0.05f, 0.14f};
    // The shallow lip round the top takes two steps, the round corners seen from above three.
    s.cornerSegments = {3, 2, 3};
    // The blocks hide most of a tile, and its hidden triangles cost nearly what shown ones do.
    if (detail == MeshDetail::Light) s.cornerSegments = {2, 1, 2};
    s.openBottom = true;
    return BuildRoundedBox(s);
}

namespace {

RoundedBoxShape LinkBridgeShape(MeshDetail detail) {
    RoundedBoxShape s;
    const float top = kBlockTop - 0.22f;
    const float halfHeight = (top - kBlockBottom) * 0.5f;
    s.center = {0.0f, kBlockBottom + halfHeight, 0.0f};
    s.halfExtents = {0.5f, halfHeight, 0.2f};
    s.radius = {0.05f, 0.12f, 0.12f};
    s.flatSegments = {2, 12, 1};
    s.cornerSegments = {3, 3, 3};
    if (detail == MeshDetail::Light) {
        s.flatSegments.y = 8;
        Lighten(s);
    }
    return s;
}

}  // namespace

MeshData BuildLinkBridge(MeshDetail detail) { return BuildRoundedBox(LinkBridgeShape(detail)); }

MeshData BuildLinkBridgeAtRest(MeshDetail detail) {
    RoundedBoxShape s = LinkBridgeShape(detail);
    s.flatSegments = {1, 1, 1};
    return BuildRoundedBox(s);
}

MeshData BuildBoardPlate() {
    RoundedBoxShape s;
    s.center = {0.0f, -kBoardPlateHalfHeight - 0.05f, 0.0f};
    s.halfExtents = {kBoardPlateHalfWidth, kBoardPlateHalfHeight, kBoardPlateHalfWidth};
    s.radius = {0.3f, 0.1f, 0.3f};
    s.cornerSegments = {4, 4, 4};
    s.openBottom = true;
    return BuildRoundedBox(s);
}

}  // namespace frontends::gl
