// Draws a named mesh with its object's world matrix and a material. Renderers made from one
// template share one material; the first call to material() gives this renderer its own copy,
// so what one renderer writes never shows on another.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::string meshName, std::shared_ptr<Material> shared)
        : mesh_(std::move(meshName)), shared_(std::move(shared)) {}

    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string meshName) { mesh_ = std::move(meshName); }

    // The material shared with other renderers; never this renderer's own copy. Replacing it
    // drops the copy, so the next material() copies the new one.
    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    void SetSharedMaterial(std::shared_ptr<Material> shared);

    // This renderer's own material, copied from the shared one on first access (a default
    // material when there is none to copy).
    Material& material();
    bool hasOwnMaterial() const { return own_ != nullptr; }

    // What gets drawn: the own copy once made, else the shared material; nullptr if neither.
    const Material* drawnMaterial() const { return own_ ? own_.get() : shared_.get(); }

    Mat4 localToWorldMatrix() const;

private:
    std::string mesh_;
    std::shared_ptr<Material> shared_;
    std::unique_ptr<Material> own_;
};

}  // namespace engine
