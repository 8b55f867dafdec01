// The procedural meshes of the board: the jelly block body, the flat tile, the link bridge,
// the board's base plate. All are rounded boxes, built dense enough for the jelly to bend.
#pragma once

#include "engine/core/Math.h"
#include "frontends/gl/GlMesh.h"

namespace frontends::gl {

struct RoundedBoxShape {
    engine::Vec3 center{0.0f};
    engine::Vec3 halfExtents{0.5f};
    // Per-axis corner radii (an elliptical rounding), each at most the matching half extent.
    engine::Vec3 radius{0.1f};
    // Segments across the flat middle of each axis, and across each rounded end of each axis.
    glm::ivec3 flatSegments{1, 1, 1};
    glm::ivec3 cornerSegments{4, 4, 4};
    // Leaves the downward face out (its flat floor and where the edges curve under it): a body
    // the camera only ever sees from above needs none.
    bool openBottom = false;
};

MeshData BuildRoundedBox(const RoundedBoxShape& shape);

// How finely the rounded edges and the bending column are cut. Light serves a board drawn small
// on screen, where a finer cut differs by about a pixel yet costs a software renderer dearly:
// it shades each stamp once for every thin triangle crossing it, hidden ones included.
enum class MeshDetail { Fine, Light };

// Block body: a soft rounded column whose top stands kBlockTop above the body's origin, so
// that even a body lowered 2.25 still shows above the board, and whose bottom
// sits under the board at the gold height.
inline constexpr float kBlockTop = 2.55f;
inline constexpr float kBlockBottom = -0.3f;
inline constexpr float kBlockHalfWidth = 0.4f;
MeshData BuildJellyBlock(MeshDetail detail = MeshDetail::Fine);
// The same body for one standing still (no lean, no wave): the rings up its column only serve
// the bend, so its flat sides take one segment each, a fraction of the triangles for the same
// silhouette.
MeshData BuildJellyBlockAtRest(MeshDetail detail = MeshDetail::Fine);

// A flat cell with rounded corners whose top face lies at the tile's origin height; open below.
MeshData BuildTile(MeshDetail detail = MeshDetail::Fine);

// The bridge between two neighbouring blocks: along local x, one tile long at x scale 1 (it
// joins the two centres), narrower and a little lower than the bodies it joins.
MeshData BuildLinkBridge(MeshDetail detail = MeshDetail::Fine);
// The same bridge while no jelly parameter bends it, which is always in the game (a link slides
// and scales whole): the same silhouette at under half the triangles.
MeshData BuildLinkBridgeAtRest(MeshDetail detail = MeshDetail::Fine);

// A wide low slab under the whole board, its top a little below its origin: as built it lies
// under a 5 x 5 board of unit tiles with a margin; other boards scale it. Open below.
inline constexpr float kBoardPlateHalfWidth = 2.75f;
inline constexpr float kBoardPlateHalfHeight = 0.15f;
MeshData BuildBoardPlate();

}  // namespace frontends::gl
