// The board's meshes: the size the scene relies on, and faces wound outward everywhere, since
// the renderer culls back faces and a face wound the wrong way would leave a hole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frontends/gl/MeshBuilders.h"

namespace {

using engine::Vec3;
using frontends::gl::MeshData;

struct MeshCase {
    std::string name;
    MeshData mesh;
    Vec3 min, max;
};

// Halfway round a rounding.
constexpr float kSin45 = 0.70710678f;
constexpr frontends::gl::MeshDetail kLight = frontends::gl::MeshDetail::Light;

TEST(MeshBuilders, MeshesHaveTheirPlannedBoundsAndOutwardFaces) {
    const float w = frontends::gl::kBlockHalfWidth;
    const MeshCase cases[] = {
        {"block", frontends::gl::BuildJellyBlock(), {-w, frontends::gl::kBlockBottom, -w},
         {w, frontends::gl::kBlockTop, w}},
        {"block at rest", frontends::gl::BuildJellyBlockAtRest(), {-w, frontends::gl::kBlockBottom, -w},
         {w, frontends::gl::kBlockTop, w}},
        // Open below, the tile and the plate end halfway round their bottom edges' rounding
        // (radius 0.05 and 0.1 up and down): the rest of it faces the floor.
        {"tile", frontends::gl::BuildTile(), {-0.47f, -0.09f - 0.05f * kSin45, -0.47f}, {0.47f, 0.0f, 0.47f}},
        {"board", frontends::gl::BuildBoardPlate(), {-2.75f, -0.25f - 0.1f * kSin45, -2.75f},
         {2.75f, -0.05f, 2.75f}},
        {"link", frontends::gl::BuildLinkBridge(), {-0.5f, frontends::gl::kBlockBottom, -0.2f},
         {0.5f, frontends::gl::kBlockTop - 0.22f, 0.2f}},
        {"link at rest", frontends::gl::BuildLinkBridgeAtRest(), {-0.5f, frontends::gl::kBlockBottom, -0.2f},
         {0.5f, frontends::gl::kBlockTop - 0.22f, 0.2f}},
        {"light block", frontends::gl::BuildJellyBlock(kLight), {-w, frontends::gl::kBlockBottom, -w},
         {w, frontends::gl::kBlockTop, w}},
        {"light block at rest", frontends::gl::BuildJellyBlockAtRest(kLight), {-w, frontends::gl::kBlockBottom, -w},
         {w, frontends::gl::kBlockTop, w}},
        {"light tile", frontends::gl::BuildTile(kLight), {-0.47f, -0.09f - 0.05f * kSin45, -0.47f}, {0.47f, 0.0f, 0.47f}},
        {"light link", frontends::gl::BuildLinkBridge(kLight), {-0.5f, frontends::gl::kBlockBottom, -0.2f},
         {0.5f, frontends::gl::kBlockTop - 0.22f, 0.2f}},
        {"light link at rest", frontends::gl::BuildLinkBridgeAtRest(kLight), {-0.5f, frontends::gl::kBlockBottom, -0.2f},
         {0.5f, frontends::gl::kBlockTop - 0.22f, 0.2f}},
    };
    for (const MeshCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(c.mesh.boundsMin()[axis], c.min[axis], 1e-4f);
            EXPECT_NEAR(c.mesh.boundsMax()[axis], c.max[axis], 1e-4f);
        }
        ASSERT_EQ(c.mesh.indices.size() % 3, 0u);
        const Vec3 centre = (c.min + c.max) * 0.5f;
        int inward = 0, degenerate = 0;
        for (std::size_t i = 0; i < c.mesh.indices.size(); i += 3) {
            const Vec3 a = c.mesh.vertices[c.mesh.indices[i]].position;
            const Vec3 b = c.mesh.vertices[c.mesh.indices[i + 1]].position;
            const Vec3 d = c.mesh.vertices[c.mesh.indices[i + 2]].position;
            const Vec3 face = glm::cross(b - a, d - a);
            if (glm::length(face) < 1e-9f) {
                ++degenerate;
                continue;
            }
            // A convex body: every face looks away from its centre, as do its vertex normals.
            const Vec3 middle = (a + b + d) / 3.0f;
            if (glm::dot(face, middle - centre) <= 0.0f) ++inward;
            EXPECT_GT(glm::dot(c.mesh.vertices[c.mesh.indices[i]].normal, middle - centre), 0.0f);
        }
        EXPECT_EQ(inward, 0);
        EXPECT_LT(degenerate, int(c.mesh.indices.size() / 3) / 10) << "few slivers where edges meet";
    }
}

// The tile and the plate are seen only from above: their floor is left out, and all the rest
// (the bounds above still hold, down to the rounding under the sides) is kept.
TEST(MeshBuilders, TheTileAndThePlateHaveNoFloorButKeepTheirSides) {
    const struct {
        const char* name;
        MeshData mesh;
    } cases[] = {{"tile", frontends::gl::BuildTile()},
                 {"light tile", frontends::gl::BuildTile(kLight)},
                 {"board", frontends::gl::BuildBoardPlate()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int floor = 0, up = 0, sideways = 0;
        for (const auto& v : c.mesh.vertices) {
            if (v.normal.y < -0.999f) ++floor;
            if (v.normal.y > 0.999f) ++up;
            if (std::abs(v.normal.y) < 1e-3f) ++sideways;
        }
        EXPECT_EQ(floor, 0);
        EXPECT_GT(up, 0) << "the top";
        EXPECT_GT(sideways, 0) << "the sides";
    }
}

// A body or a link at rest must be the bent one's shape unbent: every one of its vertices lies
// on the full mesh's surface (a vertex of it, or on a flat side between two rings).
TEST(MeshBuilders, TheMeshesAtRestAreTheSameShapesWithFewerTriangles) {
    const struct {
        const char* name;
        MeshData full, rest;
    } cases[] = {
        {"block", frontends::gl::BuildJellyBlock(), frontends::gl::BuildJellyBlockAtRest()},
        {"link", frontends::gl::BuildLinkBridge(), frontends::gl::BuildLinkBridgeAtRest()},
        {"light block", frontends::gl::BuildJellyBlock(kLight), frontends::gl::BuildJellyBlockAtRest(kLight)},
        {"light link", frontends::gl::BuildLinkBridge(kLight), frontends::gl::BuildLinkBridgeAtRest(kLight)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.rest.indices.size() * 2, c.full.indices.size());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(c.rest.boundsMin()[axis], c.full.boundsMin()[axis], 1e-5f);
            EXPECT_NEAR(c.rest.boundsMax()[axis], c.full.boundsMax()[axis], 1e-5f);
        }
        for (const auto& v : c.rest.vertices) {
            bool onSurface = false;
            for (const auto& f : c.full.vertices) {
                // Same place across (x, z) and the same normal: the full mesh has a ring there,
                // or the flat side it lies on runs straight between two rings.
                const bool across =
                    std::abs(f.position.x - v.position.x) < 1e-5f && std::abs(f.position.z - v.position.z) < 1e-5f;
                if (across && glm::length(f.normal - v.normal) < 1e-4f &&
                    (std::abs(f.position.y - v.position.y) < 1e-5f || std::abs(v.normal.y) < 1e-6f)) {
                    onSurface = true;
                    break;
                }
            }
            EXPECT_TRUE(onSurface) << v.position.x << "," << v.position.y << "," << v.position.z;
        }
    }
}

// The light cut must be lighter, or a small board pays for a choice that changes nothing.
TEST(MeshBuilders, TheLightCutHasFewerTriangles) {
    const struct {
        const char* name;
        MeshData fine, light;
    } cases[] = {
        {"block", frontends::gl::BuildJellyBlock(), frontends::gl::BuildJellyBlock(kLight)},
        {"block at rest", frontends::gl::BuildJellyBlockAtRest(), frontends::gl::BuildJellyBlockAtRest(kLight)},
        {"tile", frontends::gl::BuildTile(), frontends::gl::BuildTile(kLight)},
        {"link", frontends::gl::BuildLinkBridge(), frontends::gl::BuildLinkBridge(kLight)},
        {"link at rest", frontends::gl::BuildLinkBridgeAtRest(), frontends::gl::BuildLinkBridgeAtRest(kLight)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.light.indices.size() * 3, c.fine.indices.size() * 2);
    }
}

}  // namespace
