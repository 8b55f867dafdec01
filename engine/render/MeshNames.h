// The names of the meshes a front end builds: the scene's renderers ask for them by name, and
// the renderer makes the geometry for each. One list, read by both sides.
#pragma once

namespace engine {

inline constexpr const char* kMeshJellyBlock = "JellyBlock";
inline constexpr const char* kMeshTile = "Tile";
inline constexpr const char* kMeshLink = "Link";
inline constexpr const char* kMeshBoard = "Board";
inline constexpr const char* kMeshCube = "Cube";

}  // namespace engine
