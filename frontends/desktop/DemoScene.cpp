// The demo board: scene objects, renderers and UI as a scene editor would have laid them out.
#include "frontends/desktop/DemoScene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "frontends/desktop/DemoHud.h"
#include "frontends/gl/MeshNames.h"
#include "frontends/gl/SceneCollector.h"
#include "game/jelly/JellyController.h"

namespace frontends::desktop {

namespace {

// DemoColor is the way in: it turns a value into an index here.
const std::array<engine::Color, 10> kPalette{{
    {0.96f, 0.42f, 0.42f, 1}, {0.98f, 0.62f, 0.29f, 1}, {0.99f, 0.84f, 0.33f, 1}, {0.55f, 0.83f, 0.38f, 1},
    {0.27f, 0.78f, 0.66f, 1}, {0.31f, 0.67f, 0.95f, 1}, {0.47f, 0.49f, 0.93f, 1}, {0.71f, 0.45f, 0.9f, 1},
    {0.95f, 0.45f, 0.75f, 1}, {1.0f, 0.8f, 0.2f, 1},
}};

// Written row by row, so the row index comes first; DemoValue takes the column first and swaps
// them. Values start at 1, which DemoColor relies on.
constexpr int kValues[kDemoSize][kDemoSize] = {
    {1, 2, 2, 3, 1}, {4, 1, 5, 3, 2}, {4, 6, 3, 8, 2}, {9, 6, 1, 3, 3}, {2, 5, 5, 4, 7},
};

// A demo block: the game's own jelly controller plays its wave and lean.
class DemoJelly : public engine::Component {
public:
    // Set by BuildDemoScene straight after the component is added, and used without checks. The
    // body and its controller sit on the visual, the burst on a child of the block; none is owned
    // here.
    engine::MeshRenderer* body = nullptr;
    engine::GameObject* burst = nullptr;
    game::JellyController* jelly = nullptr;

    void PlayWave() { jelly->PlayMergeAnimation(kWaveSeconds, 1.0f); }
    void PlayLean(engine::Vec3 axis) { jelly->MoveToMerge(axis, kLeanSeconds); }

private:
    static constexpr float kWaveSeconds = 0.25f;
    static constexpr float kLeanSeconds = 0.4f;
};

// Taps on blocks wave them; every so often a random block leans.
class DemoDirector : public engine::Component {
public:
    // Filled by BuildDemoScene, not owned. Update and TapAt use every entry unchecked, so a block
    // must not be destroyed while it is listed.
    std::vector<DemoJelly*> blocks;

protected:
    void Update() override {
        const engine::Input& input = scene().input();
        if (input.GetPointerDown()) TapAt(input.pointerPosition());
        leanClock_ += scene().time().deltaTime();
        // The empty check keeps Range from being asked for an index into nothing.
        if (leanClock_ > 1.6f && !blocks.empty()) {
            leanClock_ = 0.0f;
            // The upper bound has to be exclusive here and in the call below, as both results are
            // used directly as indices.
            DemoJelly* block = blocks[std::size_t(engine::Random::Shared().Range(0, int(blocks.size())))];
            const engine::Vec3 directions[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
            // The cross product turns a direction into the level axis to tip about: for +x it is
            // (0, 0, -1), and a positive turn about that takes the block's top towards +x.
            block->PlayLean(glm::cross(engine::kUp, directions[engine::Random::Shared().Range(0, 4)]));
        }
    }

private:
    // Chooses a block by distance on the screen, with no ray or collider: each block's top is
    // projected and the nearest one to the tap wins. Without a main camera, or with no top near
    // enough, the tap does nothing.
    void TapAt(engine::Vec2 point) {
        const engine::Camera* camera = engine::Camera::main(scene());
        if (camera == nullptr) return;
        DemoJelly* nearest = nullptr;
        // Starts as the reach of a tap and then shrinks to the best distance so far. The reach is
        // 80 pixels on a display 1920 high and 40 at 960.
        float best = 80.0f * float(scene().display().height()) / 1920.0f;
        for (DemoJelly* block : blocks) {
            // Two units above the body's own origin, so the point sinks with the block: height 2
            // for value 10, -0.25 for value 1.
            const engine::Vec3 top = block->body->transform().TransformPoint({0.0f, 2.0f, 0.0f});
            const engine::Vec3 screen = camera->WorldToScreenPoint(top);
            const float distance = glm::length(engine::Vec2(screen) - point);
            // The depth test drops points behind the camera, which could still project near the
            // tap. On equal distances the earlier block stays.
            if (screen.z > 0.0f && distance < best) best = distance, nearest = block;
        }
        if (nearest == nullptr) return;
        nearest->PlayWave();
        // Switching off first makes the next call a real change even if the last burst left the
        // object active, so quick repeated taps each start it anew.
        nearest->burst->SetActive(false);
        nearest->burst->SetActive(true);
    }

    float leanClock_ = 0.0f;
};

std::shared_ptr<engine::Material> MakeMaterial(const char* shader, engine::Color color) {
    return std::make_shared<engine::Material>(shader, color);
}

void BuildCameraAndLight(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    // TapAt finds the camera through Camera::main, which goes by this tag.
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(40.0f);
    camera.SetBackgroundColor({0.16f, 0.17f, 0.27f, 1.0f});
    cameraObject.transform().SetPosition({0.25f, 12.5f, -5.6f});
    // Comes after SetPosition, since the direction to look in depends on where the camera stands.
    cameraObject.transform().LookAt({0.25f, 0.0f, 0.35f});

    engine::GameObject& lightObject = scene.CreateObject("Directional Light");
    lightObject.AddComponent<engine::Light>(engine::Vec3(0.35f, -1.0f, 0.55f), engine::Color(1.0f, 0.97f, 0.9f, 1.0f),
                                            1.0f);
}

}  // namespace

int DemoValue(int column, int row) { return kValues[row][column]; }

// Value 1 gives entry 0, 10 gives entry 9, and 11 wraps to entry 0. The value must be at least 1:
// 0 would make a negative remainder and an index far outside the palette.
engine::Color DemoColor(int value) { return kPalette[std::size_t((value - 1) % 10)]; }

// Tiles are one unit apart; column 2, row 2 is the centre, (0.25, 0, 0).
engine::Vec3 DemoTilePosition(int column, int row) {
    return {-1.75f + float(column), 0.0f, -2.0f + float(row)};
}

// Makes the camera, the light and the director first, then the board, then a tile with its block
// for each cell, and the HUD last. The director comes before the loop because each finished block
// is added to its list.
void BuildDemoScene(engine::Scene& scene) {
    engine::Scene::BuildBatch batch(scene);
    BuildCameraAndLight(scene);
    DemoDirector& director = scene.CreateObject("Demo").AddComponent<DemoDirector>();

    auto boardMaterial = MakeMaterial("Lit", kDemoBoardColor);
    auto tileMaterial = MakeMaterial("Lit", {0.36f, 0.38f, 0.53f, 1.0f});
    // White to begin with; blocks and links get the colour of their value through their own
    // renderer below.
    auto jellyMaterial = MakeMaterial(gl::kShaderJelly, engine::Color(1.0f));
    auto linkMaterial = MakeMaterial("Lit", engine::Color(1.0f));

    engine::GameObject& board = scene.CreateObject("Board");
    board.transform().SetPosition({0.25f, 0.0f, 0.0f});
    board.AddComponent<engine::MeshRenderer>(gl::kMeshBoard, boardMaterial);

    engine::GameObject& tiles = scene.CreateObject("Tile container");
    for (int c = 0; c < kDemoSize; ++c)
        for (int r = 0; r < kDemoSize; ++r) {
            const int value = DemoValue(c, r);
            const engine::Vec3 at = DemoTilePosition(c, r);
            engine::GameObject& tile = scene.CreateObject("Tile", &tiles.transform());
            tile.transform().SetPosition(at);
            tile.AddComponent<engine::MeshRenderer>(gl::kMeshTile, tileMaterial);

            engine::GameObject& block = scene.CreateObject("Block", &tile.transform());
            engine::GameObject& visual = scene.CreateObject("Visual", &block.transform());
            // Only the visual sinks, a quarter unit per step below 10 (value 7 to -0.75); the
            // block object stays at the tile's height.
            visual.transform().SetLocalPosition({0.0f, float(value - 10) * 0.25f, 0.0f});
            engine::MeshRenderer& body = visual.AddComponent<engine::MeshRenderer>(gl::kMeshJellyBlock, jellyMaterial);
            body.material().SetColor(DemoColor(value));

            engine::GameObject& burst = scene.CreateObject("Merge particle", &block.transform());
            // 2.6 above the visual's origin, a little over the point TapAt measures from: height
            // 1.85 for value 7. As a child of the block and not of the visual, it does not follow
            // the visual's own movement.
            burst.transform().SetLocalPosition({0.0f, float(value - 10) * 0.25f + 2.6f, 0.0f});
            engine::ParticleSystem::Settings settings;
            settings.startColor = DemoColor(value);
            settings.burstCount = 28;
            settings.startSize = 0.2f;
            settings.startSpeed = 3.5f;
            burst.AddComponent<engine::ParticleSystem>(settings);
            // Stays off until a tap switches it on, so the board does not open with 25 bursts.
            burst.SetActive(false);

            game::JellyController& controller = visual.AddComponent<game::JellyController>();
            controller.renderer = engine::Ref<engine::MeshRenderer>(body);
            controller.boundCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
            DemoJelly& jelly = block.AddComponent<DemoJelly>();
            jelly.body = &body;
            jelly.burst = &burst;
            jelly.jelly = &controller;
            director.blocks.push_back(&jelly);

            // Links to the right and forward neighbours of equal value, laid along local x.
            const std::array<std::pair<int, int>, 2> steps{{{1, 0}, {0, 1}}};
            for (auto [dc, dr] : steps) {
                // The bounds are tested first, so DemoValue never reads past the table. Looking
                // only right and forward finds each equal pair once.
                if (c + dc >= kDemoSize || r + dr >= kDemoSize || DemoValue(c + dc, r + dr) != value) continue;
                engine::GameObject& link = scene.CreateObject("Link", &tiles.transform());
                const engine::Vec3 middle = (at + DemoTilePosition(c + dc, r + dr)) * 0.5f;
                // Midway between the two tiles but at the blocks' sunk height: the 2s in columns 1
                // and 2 of row 0 give (-0.25, -2, -2).
                link.transform().SetPosition({middle.x, float(value - 10) * 0.25f, middle.z});
                // A link between rows is turned so that its local x runs along world z.
                if (dr != 0) link.transform().SetRotation(glm::angleAxis(glm::radians(-90.0f), engine::kUp));
                engine::MeshRenderer& bridge = link.AddComponent<engine::MeshRenderer>(gl::kMeshLink, linkMaterial);
                bridge.material().SetColor(DemoColor(value));
            }
        }
    BuildDemoHud(scene);
}

}  // namespace frontends::desktop
