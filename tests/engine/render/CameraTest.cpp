// Camera conversions between world, screen pixels and rays, and the main-camera lookup.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Ray;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

// Checks that a camera's conversions agree with each other: world to screen, screen back to world,
// and screen to ray. The fixture supplies a display of 540 by 960 and an unmoved camera, which the
// tests then place or give other lens settings. The last test builds its own scene and follows
// which camera the lookup returns as cameras are added, tagged and switched off.
struct CameraFixture : ::testing::Test {
    CameraFixture() {
        scene.display().SetSize(540, 960);
        GameObject& o = scene.CreateObject("camera");
        camera = &o.AddComponent<Camera>();
    }
    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(CameraFixture, ScreenAxesFollowTheCamerasRightAndUp) {
    // At the origin looking along +z: right is +x, up is +y, as the pointer's pixels run.
    const Vec3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 5.0f});
    // A point on the viewing axis lands in the middle of the display, at half of 540 and half of
    // 960.
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-5f) << "z is the distance in front";
    EXPECT_GT(camera->WorldToScreenPoint({1.0f, 0.0f, 5.0f}).x, 270.0f);
    EXPECT_GT(camera->WorldToScreenPoint({0.0f, 1.0f, 5.0f}).y, 480.0f);
    EXPECT_LT(camera->WorldToScreenPoint({0.0f, 0.0f, -5.0f}).z, 0.0f) << "behind the camera";

    // The top edge of the view lies at half the vertical field of view.
    const float edge = 5.0f * std::tan(glm::radians(30.0f));
    // With 30 degrees on each side of the axis the edge lies 5 * tan 30, about 2.887, up and maps
    // to the full height of 960.
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, edge, 5.0f}).y, 960.0f, 1e-2f);
    EXPECT_NEAR(camera->aspect(), 540.0f / 960.0f, 1e-6f);
}

TEST_F(CameraFixture, WorldToScreenAndBackRoundTrip) {
    camera->transform().SetPosition({2.0f, 8.0f, -5.0f});
    camera->transform().LookAt({2.0f, 0.0f, 2.0f});
    camera->SetFieldOfView(45.0f);
    const Vec3 points[] = {{2.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 4.0f}, {3.5f, 1.25f, -0.5f}};
    for (const Vec3& p : points) {
        const Vec3 screen = camera->WorldToScreenPoint(p);
        // The z of the screen point holds the depth, without which a pixel could stand for any
        // point along its ray.
        const Vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;

        const Ray ray = camera->ScreenPointToRay(Vec2(screen));
        const Vec3 toPoint = p - ray.origin;
        // The direction has unit length, so this is how far along the ray the point nearest to p
        // lies; if that point is p itself, the ray passes through it.
        const float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.0f) << "the ray points away from the camera";
        EXPECT_NEAR(glm::distance(ray.GetPoint(along), p), 0.0f, 1e-3f) << "the ray passes through the point";
        // Measured along the forward axis, because away from the centre of the view the straight
        // distance to the near plane is longer.
        EXPECT_NEAR(glm::dot(ray.origin - camera->transform().position(), camera->transform().forward()),
                    camera->nearClipPlane(), 1e-3f)
            << "the ray starts on the near plane";
    }
}

TEST_F(CameraFixture, BadSettingsFallBackToUsableOnes) {
    camera->SetClipPlanes(-1.0f, -5.0f);
    EXPECT_GT(camera->nearClipPlane(), 0.0f);
    EXPECT_GT(camera->farClipPlane(), camera->nearClipPlane());
    camera->SetFieldOfView(0.0f);
    EXPECT_GT(camera->fieldOfView(), 0.0f);
    camera->SetFieldOfView(500.0f);
    EXPECT_LT(camera->fieldOfView(), 180.0f);
    const Ray ray = camera->ScreenPointToRay(Vec2(10.0f, 10.0f));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
}

TEST(CameraMain, PrefersTheTaggedCameraThenTheFirst) {
    Scene scene;
    EXPECT_EQ(Camera::main(scene), nullptr);
    Camera& plain = scene.CreateObject("plain").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), &plain);
    GameObject& tagged = scene.CreateObject("tagged");
    tagged.SetTag(Camera::kMainCameraTag);
    Camera& mainCamera = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), &mainCamera);
    // The tag alone is not enough: an inactive camera is passed over, and so is a disabled one
    // below.
    tagged.SetActive(false);
    EXPECT_EQ(Camera::main(scene), &plain);
    plain.SetEnabled(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
}

}  // namespace
