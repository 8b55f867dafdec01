// Copy-on-first-access materials.
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

// Swaps the shared material and clones it lazily into a private one; replacing it destroys the
// clone, so references from an earlier material() call dangle.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> shared) {
    shared_ = std::move(shared);
    own_.reset();
}

Material& MeshRenderer::material() {
    if (!own_) own_ = shared_ ? std::make_unique<Material>(*shared_) : std::make_unique<Material>();
    return *own_;
}

Mat4 MeshRenderer::localToWorldMatrix() const { return transform().localToWorldMatrix(); }

}  // namespace engine
