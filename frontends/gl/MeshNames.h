// The names under which the renderer knows its built-in meshes.
#pragma once

namespace frontends::gl {

inline constexpr const char* kMeshJellyBlock = "JellyBlock";
inline constexpr const char* kMeshTile = "Tile";
inline constexpr const char* kMeshLink = "Link";
inline constexpr const char* kMeshBoard = "Board";
inline constexpr const char* kMeshCube = "Cube";

}  // namespace frontends::gl
