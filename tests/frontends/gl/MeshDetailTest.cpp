// Which cut of the board's meshes a camera gets: light only while the block's rounding spans few
// pixels, so a phone's dense screen keeps the fine one.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "frontends/gl/Renderer.h"

namespace {

using frontends::gl::CameraView;
using frontends::gl::MeshDetail;

// The game's kind of camera: looking down at the board's middle from some distance.
CameraView LookingDown(float distance, bool perspective) {
    CameraView camera;
    camera.view = glm::lookAt(engine::Vec3(0.0f, distance * 0.8f, -distance * 0.6f), engine::Vec3(0.0f),
                              engine::Vec3(0.0f, 1.0f, 0.0f));
    camera.projection = perspective ? glm::perspective(glm::radians(40.0f), 0.5625f, 0.1f, 100.0f)
                                    : glm::ortho(-2.8f, 2.8f, -5.0f, 5.0f, 0.1f, 100.0f);
    return camera;
}

TEST(MeshDetail, SmallOnScreenIsCutLightAndLargeFine) {
    // At 40 degrees a unit at distance d spans 1.37 * height / d pixels; the rounding is 0.17 units.
    const struct {
        const char* name;
        float distance;
        bool perspective;
        int height;
        MeshDetail expected;
    } cases[] = {
        {"desktop window", 12.0f, true, 960, MeshDetail::Light},    // rounding about 19 px
        {"phone at 3x", 12.0f, true, 2532, MeshDetail::Fine},       // about 49 px
        {"closer camera", 5.0f, true, 960, MeshDetail::Fine},       // about 45 px
        {"orthographic small", 12.0f, false, 960, MeshDetail::Light},  // 96 px a unit: 16 px
        {"orthographic large", 12.0f, false, 2532, MeshDetail::Fine},  // 253 px a unit: 43 px
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frontends::gl::Renderer::DetailFor(LookingDown(c.distance, c.perspective), c.height), c.expected);
    }
}

}  // namespace
