// The names under which the renderer knows its built-in meshes: the scene's list.
#pragma once

#include "engine/render/MeshNames.h"

namespace frontends::gl {

using engine::kMeshBoard;
using engine::kMeshCube;
using engine::kMeshJellyBlock;
using engine::kMeshLink;
using engine::kMeshTile;

}  // namespace frontends::gl
