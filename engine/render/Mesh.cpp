// The per-scene list of named meshes.
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

// Keeps one mesh per name by linear search: a known name is overwritten in place, a new one
// appended.
void MeshRegistry::Register(Mesh mesh) {
    auto same = std::find_if(meshes_.begin(), meshes_.end(), [&](const Mesh& m) { return m.name == mesh.name; });
    if (same != meshes_.end())
        *same = std::move(mesh);
    else
        meshes_.push_back(std::move(mesh));
}

const Mesh* MeshRegistry::Find(const std::string& name) const {
    auto found = std::find_if(meshes_.begin(), meshes_.end(), [&](const Mesh& m) { return m.name == name; });
    // The result points into meshes_, so don't hold it across a Register that appends.
    return found == meshes_.end() ? nullptr : &*found;
}

}  // namespace engine
