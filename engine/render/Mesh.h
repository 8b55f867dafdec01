// Meshes by name. The data side knows a mesh only by its name; the front end builds the
// geometry for each name it is asked to draw. The registry is per scene, so the
// scene's builder can list the meshes it uses and a front end can check it knows them all.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

struct Mesh {
    std::string name;
};

class MeshRegistry : public SceneSystem {
public:
    static constexpr int kPhase = phase::kLate;

    explicit MeshRegistry(Scene&) {}
    void Tick(Scene&) override {}

    // Adds the mesh, or replaces the one of the same name.
    void Register(Mesh mesh);
    // nullptr for an unknown name.
    const Mesh* Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return Find(name) != nullptr; }
    const std::vector<Mesh>& meshes() const { return meshes_; }

private:
    std::vector<Mesh> meshes_;
};

}  // namespace engine
