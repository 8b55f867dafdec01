// The cost of one tap's ray cast through the camera onto a board of tiles with blocks on them.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace {

// Builds a square grid of tile colliders, each with a block collider on a child object, and times
// casting a ray from one fixed screen point. The camera stands above and in front of the grid and
// looks at a point near its middle. That same point is projected to the screen once before the
// loop, so a timed pass covers only making the ray and casting it.
void BM_TapRaycast(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    engine::Scene scene;
    scene.display().SetSize(1080, 1920);
    engine::GameObject& cam = scene.CreateObject("camera");
    cam.transform().SetPosition({size * 0.5f, size * 2.0f, -size * 1.0f});
    cam.transform().LookAt({size * 0.5f, 0.0f, size * 0.5f});
    engine::Camera& camera = cam.AddComponent<engine::Camera>();
    for (int column = 0; column < size; ++column)
        for (int row = 0; row < size; ++row) {
            engine::GameObject& tile = scene.CreateObject("tile");
            tile.SetLayer(8);
            tile.transform().SetPosition({float(column), 0.0f, float(row)});
            tile.AddComponent<engine::BoxCollider>(engine::Vec3(0.0f), engine::Vec3(0.95f, 0.1f, 0.95f));
            engine::GameObject& block = scene.CreateObject("block", &tile.transform());
            block.SetLayer(9);
            block.AddComponent<engine::BoxCollider>(engine::Vec3(0.0f, 0.5f, 0.0f), engine::Vec3(0.8f, 1.0f, 0.8f));
        }
    const engine::Vec2 tap(camera.WorldToScreenPoint({size * 0.5f, 0.0f, size * 0.5f}));
    // Only layer 8 counts, so the blocks on layer 9 are left out of the result.
    const auto tiles = engine::LayerMask::Of({8});
    for (auto _ : state) {
        auto hit = engine::Physics::Raycast(scene, camera.ScreenPointToRay(tap), 100.0f, tiles);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_TapRaycast)->Arg(5)->Arg(20);

}  // namespace
