// What the renderer reads from the scene's 3D side: camera, light, renderers and materials.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "frontends/gl/MeshNames.h"
#include "frontends/gl/SceneCollector.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using frontends::gl::CollectFrame;
using frontends::gl::MeshItem;
using frontends::gl::RenderFrame;

// Builds a small scene, runs CollectFrame on it and checks the camera, light and mesh items in the
// frame that comes back. The fixture gives each test a new scene that already holds a tagged
// camera; tests add meshes through AddRenderer and look the results up by mesh name through Find.
// A frame shows the scene as it was when collected, so a test that changes the scene afterwards
// collects a second one.
class SceneCollector : public ::testing::Test {
protected:
    // The camera stands off the origin and looks down at it, so its view matrix is not the
    // identity and a collector that left the matrix at a default would be caught.
    SceneCollector() {
        engine::GameObject& cameraObject = scene.CreateObject("camera");
        cameraObject.SetTag(engine::Camera::kMainCameraTag);
        camera = &cameraObject.AddComponent<engine::Camera>();
        cameraObject.transform().SetPosition({0.0f, 10.0f, -5.0f});
        cameraObject.transform().LookAt({0.0f, 0.0f, 0.0f});
    }

    // The mesh name is also the object's name, so a test can get the object back with scene.Find.
    // Each call makes a new Material, so a parameter set on one renderer does not reach another.
    engine::MeshRenderer& AddRenderer(const char* mesh, const char* shader, Vec3 at = Vec3(0.0f)) {
        engine::GameObject& o = scene.CreateObject(mesh);
        o.transform().SetPosition(at);
        return o.AddComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>(shader));
    }

    // Gives the first item with that mesh name, or null, so callers assert on the result before
    // using it. The pointer leads into the frame's own list and is good only as long as that frame
    // lives.
    const MeshItem* Find(const RenderFrame& frame, const std::string& mesh) {
        for (const MeshItem& m : frame.meshes)
            if (m.mesh == mesh) return &m;
        return nullptr;
    }

    engine::Scene scene;
    engine::Camera* camera = nullptr;
};

TEST_F(SceneCollector, ReadsTheMainCameraAndTheLight) {
    camera->SetBackgroundColor({0.2f, 0.3f, 0.4f, 1.0f});
    scene.CreateObject("sun").AddComponent<engine::Light>(Vec3(0.0f, -2.0f, 0.0f), engine::Color(1.0f, 0.5f, 0.5f, 1.0f),
                                                          2.0f);
    const RenderFrame frame = CollectFrame(scene, 540, 960);
    ASSERT_TRUE(frame.hasCamera);
    EXPECT_EQ(frame.camera.view, camera->viewMatrix());
    EXPECT_EQ(frame.camera.projection, camera->projectionMatrix());
    EXPECT_EQ(frame.camera.background, engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
    // The vector given to the light, (0, -2, 0), comes back turned round and cut to length 1.
    EXPECT_EQ(frame.light.towardsLight, Vec3(0.0f, 1.0f, 0.0f));
    // 1.0 and 0.5 times the intensity 2 give 2 and 1: the product is not clamped to 1, and the
    // alpha is dropped.
    EXPECT_EQ(frame.light.color, Vec3(2.0f, 1.0f, 1.0f)) << "colour times intensity";
}

TEST_F(SceneCollector, WithoutACameraNothingOfTheWorldIsDrawn) {
    // The fixture's camera pointer must not be used after this line.
    scene.DestroyImmediate(camera->gameObject());
    // Something that would otherwise be drawn; without it an empty mesh list would prove nothing.
    AddRenderer(frontends::gl::kMeshTile, "Lit");
    const RenderFrame frame = CollectFrame(scene, 540, 960);
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_TRUE(frame.meshes.empty());
}

TEST_F(SceneCollector, JellyBodiesCarryTheirParametersAndRestWhenNeverWritten) {
    engine::MeshRenderer& fresh = AddRenderer(frontends::gl::kMeshJellyBlock, "Lit", {1.0f, 0.0f, 0.0f});
    engine::MeshRenderer& played = AddRenderer("Other body", frontends::gl::kShaderJelly);
    played.material().SetFloat("_Angle", 1.5f);
    played.material().SetVector("_RotationAxis", {1.0f, 0.0f, 0.0f, 0.0f});
    played.material().SetVector("_Offset", {0.0f, -0.9f, 0.0f, 0.0f});
    // Only the colour is written here, so the jelly parameters of this material stay unwritten for
    // the checks below.
    fresh.material().SetColor({0.5f, 0.25f, 1.0f, 1.0f});

    const RenderFrame frame = CollectFrame(scene, 540, 960);
    const MeshItem* a = Find(frame, frontends::gl::kMeshJellyBlock);
    const MeshItem* b = Find(frame, "Other body");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->jelly) << "the jelly mesh is jelly whatever its shader";
    EXPECT_TRUE(b->jelly) << "the jelly shader makes any mesh jelly";
    EXPECT_EQ(a->params.offset, Vec4(0.0f, 1.0f, 0.0f, 0.0f)) << "a wave never played rests at its start";
    EXPECT_EQ(a->params.angle, 0.0f);
    EXPECT_EQ(a->color, engine::Color(0.5f, 0.25f, 1.0f, 1.0f)) << "the renderer's own material";
    EXPECT_EQ(a->model, fresh.localToWorldMatrix());
    EXPECT_EQ(b->params.angle, 1.5f);
    EXPECT_EQ(b->params.rotationAxis, Vec4(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(b->params.offset, Vec4(0.0f, -0.9f, 0.0f, 0.0f));
    EXPECT_TRUE(a->castsShadow && a->clipBelowBase);
}

TEST_F(SceneCollector, RigidMeshesIgnoreJellyParametersAndOnlyLinksReachThroughTheBoard) {
    // The angle is set on purpose on a mesh that is not jelly: the frame must still report 0 for
    // it.
    AddRenderer(frontends::gl::kMeshTile, "Lit").material().SetFloat("_Angle", 2.0f);
    AddRenderer(frontends::gl::kMeshLink, "Lit");
    const RenderFrame frame = CollectFrame(scene, 540, 960);
    const MeshItem* tile = Find(frame, frontends::gl::kMeshTile);
    const MeshItem* link = Find(frame, frontends::gl::kMeshLink);
    ASSERT_TRUE(tile && link);
    // The first link has to go, since Find returns the first item of that name and would not reach
    // the new one. The tile and link pointers stay good, as they lead into the first frame and not
    // into the scene.
    scene.DestroyImmediate(*scene.Find(frontends::gl::kMeshLink));
    AddRenderer(frontends::gl::kMeshLink, frontends::gl::kShaderJelly);
    const RenderFrame again = CollectFrame(scene, 540, 960);
    const MeshItem* jellyLink = Find(again, frontends::gl::kMeshLink);
    ASSERT_TRUE(jellyLink);
    EXPECT_TRUE(jellyLink->clipBelowBase);
    EXPECT_FALSE(jellyLink->castsShadow) << "a link in the bodies' jelly material throws no blob";
    EXPECT_FALSE(tile->jelly);
    EXPECT_EQ(tile->params.angle, 0.0f);
    EXPECT_FALSE(tile->castsShadow || tile->clipBelowBase);
    EXPECT_TRUE(link->clipBelowBase);
    EXPECT_FALSE(link->castsShadow);
}

TEST_F(SceneCollector, SkipsInactiveObjectsDisabledRenderersAndRenderersWithoutMaterial) {
    AddRenderer("inactive", "Lit").gameObject().SetActive(false);
    AddRenderer("disabled", "Lit").SetEnabled(false);
    scene.CreateObject("bare").AddComponent<engine::MeshRenderer>();
    AddRenderer("shown", "Lit");
    const RenderFrame frame = CollectFrame(scene, 540, 960);
    // Stops the test before the index below could run past an empty list.
    ASSERT_EQ(frame.meshes.size(), 1u);
    EXPECT_EQ(frame.meshes[0].mesh, "shown");
}

}  // namespace
