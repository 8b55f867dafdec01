// The scene's list of named meshes: lookup by name, replacement of a name registered twice.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;
using engine::MeshRegistry;
using engine::Vec3;

TEST(MeshRegistry, FindsMeshesByNameAndReplacesARegisteredName) {
    engine::Scene scene;
    MeshRegistry& meshes = scene.System<MeshRegistry>();
    EXPECT_EQ(meshes.Find("RoundedBox"), nullptr);
    meshes.Register({"RoundedBox", Vec3(0.0f), Vec3(1.0f)});
    meshes.Register({"Quad", Vec3(0.0f), Vec3(1.0f, 0.0f, 1.0f)});
    meshes.Register({"RoundedBox", Vec3(0.0f, 0.5f, 0.0f), Vec3(0.9f)});
    ASSERT_EQ(meshes.meshes().size(), 2u);
    ASSERT_TRUE(meshes.Contains("RoundedBox"));
    EXPECT_EQ(meshes.Find("RoundedBox")->boundsSize, Vec3(0.9f));
    EXPECT_EQ(&scene.System<MeshRegistry>(), &meshes) << "one registry per scene";
}

}  // namespace
