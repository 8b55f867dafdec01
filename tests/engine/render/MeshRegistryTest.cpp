// The scene's list of named meshes: lookup by name, replacement of a name registered twice.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;
using engine::MeshRegistry;

TEST(MeshRegistry, FindsMeshesByNameAndReplacesARegisteredName) {
    engine::Scene scene;
    MeshRegistry& meshes = scene.System<MeshRegistry>();
    EXPECT_EQ(meshes.Find("RoundedBox"), nullptr);
    meshes.Register({"RoundedBox"});
    meshes.Register({"Quad"});
    meshes.Register({"RoundedBox"});
    ASSERT_EQ(meshes.meshes().size(), 2u) << "a name registered again is listed once";
    ASSERT_TRUE(meshes.Contains("RoundedBox"));
    EXPECT_EQ(meshes.Find("Quad")->name, "Quad");
    EXPECT_EQ(&scene.System<MeshRegistry>(), &meshes) << "one registry per scene";
}

}  // namespace
