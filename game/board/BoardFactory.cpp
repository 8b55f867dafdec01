// The board's templates and its wiring.
#include "game/board/BoardFactory.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/MeshNames.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/jelly/JellyController.h"
#include "game/board/Block.h"
#include "game/board/BlockSpawner.h"
#include "game/board/Grid.h"
#include "game/board/GridConstructor.h"
#include "game/board/InputManager.h"
#include "game/board/KeyboardCursor.h"
#include "game/board/Tile.h"
#include "game/connections/LinkFactory.h"
#include "game/connections/LinkManager.h"

namespace game {

// Builds the board in code: template recipes that fill a fresh root object, and functions that
// create scene objects and hand them references to each other. BuildBoard gives each template to
// the object that makes the copies: tiles to the grid constructor, blocks to the spawner, links to
// the link manager. It has to run first, since the cursor and the tap input take their grid from
// the BoardParts it returns.
engine::TemplatePtr MakeTileTemplate(float tileSize) {
    // Made once outside the recipe, which captures the pointer, so each tile is built from this
    // material instead of allocating another.
    auto material = std::make_shared<engine::Material>("Standard", engine::Color{0.92f, 0.90f, 0.86f, 1.0f});
    return engine::MakeTemplate("Tile", [material, tileSize](engine::GameObject& root) {
        root.SetLayer(kTileLayer);
        root.AddComponent<Tile>();
        root.AddComponent<engine::MeshRenderer>(engine::kMeshTile, material);
        // A thin slab at the board's plane: the camera looks down on it.
        root.AddComponent<engine::BoxCollider>(engine::Vec3{0.0f, -0.05f, 0.0f}, engine::Vec3{tileSize, 0.1f, tileSize});
    });
}

// The children are built before the Block, whose references need components that exist already.
// The material is given no colour here because SetupBlock colours each block by its value.
engine::TemplatePtr MakeBlockTemplate(float footprint) {
    auto material = std::make_shared<engine::Material>("Jelly");
    return engine::MakeTemplate("Block", [material, footprint](engine::GameObject& root) {
        engine::Scene& scene = root.scene();
        root.SetLayer(kBlockLayer);
        // The whole cell rather than the narrower body: a press in the thin gap between two
        // blocks takes one of them, where it would otherwise fall through to a tile behind.
        // Its height follows the body (Block::FollowBodyWithHitBox).
        engine::BoxCollider& hitBox =
            root.AddComponent<engine::BoxCollider>(engine::Vec3{0.0f}, engine::Vec3{footprint, 0.0f, footprint});
        // The body is a child so that SetupBlock can lower it by value (a 4 stands 0.18 below a 5)
        // while the root stays on the tile's plane.
        engine::GameObject& visuals = scene.CreateObject("Visuals", &root.transform());
        engine::MeshRenderer& body = visuals.AddComponent<engine::MeshRenderer>(engine::kMeshJellyBlock, material);
        JellyController& jelly = visuals.AddComponent<JellyController>();
        jelly.renderer = engine::Ref<engine::MeshRenderer>(body);
        jelly.boundCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

        engine::GameObject& burst = scene.CreateObject("MergeParticle", &root.transform());
        engine::ParticleSystem& particle = burst.AddComponent<engine::ParticleSystem>();
        // Must start inactive: ActivateMergeParticle sets off a burst by activating this object.
        burst.SetActive(false);

        Block& block = root.AddComponent<Block>();
        block.jellyController = engine::Ref<JellyController>(jelly);
        block.blockVisualsTR = engine::Ref<engine::Transform>(visuals.transform());
        block.renderer = engine::Ref<engine::MeshRenderer>(body);
        block.mergeParticle = engine::Ref<engine::ParticleSystem>(particle);
        // Needed before Block::Awake runs: with an empty reference Awake returns early, and the
        // box would keep its height of 0.
        block.hitBox = engine::Ref<engine::BoxCollider>(hitBox);
    });
}

BoardParts BuildBoard(engine::Scene& scene, const BoardSettings& settings, engine::Transform* parent) {
    // Stays open until the function returns. Components get their fields only after AddComponent,
    // so the grid must not build its matrix before its references and sizes below are set.
    engine::Scene::BuildBatch batch(scene);
    BoardParts parts;

    engine::GameObject& container = scene.CreateObject("Board", parent);
    container.transform().SetPosition(settings.containerPosition);
    parts.container = engine::Ref<engine::Transform>(container.transform());

    GridConstructor& constructor = scene.CreateObject("GridConstructor", parent).AddComponent<GridConstructor>();
    constructor.tileTemplate = MakeTileTemplate(settings.tileSize);
    constructor.gridContainer = parts.container;
    parts.constructor = engine::Ref<GridConstructor>(constructor);

    BlockSpawner& spawner = scene.CreateObject("BlockSpawner", parent).AddComponent<BlockSpawner>();
    // At a tile size of 1 the hit box reaches 0.5 to each side of the block's axis, while the body
    // reaches 0.4.
    spawner.blockTemplate = MakeBlockTemplate(settings.tileSize);
    parts.spawner = engine::Ref<BlockSpawner>(spawner);

    LinkManager& links = scene.CreateObject("LinkManager", parent).AddComponent<LinkManager>();
    links.linkTemplate = MakeLinkTemplate();
    parts.linkManager = engine::Ref<LinkManager>(links);

    // Comes last because it takes its references to the constructor, spawner and link manager from
    // parts.
    Grid& grid = scene.CreateObject("Grid", parent).AddComponent<Grid>();
    grid.gridConstructor = parts.constructor;
    grid.blockSpawner = parts.spawner;
    grid.linkManager = parts.linkManager;
    grid.gridSize = settings.gridSize;
    grid.tileSize = settings.tileSize;
    parts.grid = engine::Ref<Grid>(grid);
    return parts;
}

// BoardParts carries no tile size, so pass the one the board was built with, or the rim will not
// fit its tiles.
KeyboardCursor& AddKeyboardCursor(engine::Scene& scene, const BoardParts& parts, float tileSize,
                                  engine::Transform* parent) {
    KeyboardCursor& cursor = scene.CreateObject("KeyboardCursor", parent).AddComponent<KeyboardCursor>();
    cursor.grid = parts.grid;
    engine::GameObject& rim = scene.CreateObject("CursorRim", parent);
    // A gold tile a fifth wider than the tile it lies on: it frames the tile and its block.
    rim.transform().SetLocalScale(engine::Vec3{1.2f * tileSize, 1.0f, 1.2f * tileSize});
    auto gold = std::make_shared<engine::Material>("Standard", engine::Color{1.0f, 0.77f, 0.19f, 1.0f});
    engine::MeshRenderer& marker = rim.AddComponent<engine::MeshRenderer>(engine::kMeshTile, gold);
    // Only the renderer is switched off; the object stays active, so enabling the marker is enough
    // to show the rim.
    marker.SetEnabled(false);
    cursor.marker = engine::Ref<engine::MeshRenderer>(marker);
    return cursor;
}

InputManager& AddInputManager(engine::Scene& scene, const BoardParts& parts, engine::Transform* parent) {
    InputManager& input = scene.CreateObject("InputManager", parent).AddComponent<InputManager>();
    input.grid = parts.grid;
    // These are the layers the two templates set on their roots. A template moved to another layer
    // would stop taking taps unless that layer is added here.
    input.mask = engine::LayerMask::Of({kTileLayer, kBlockLayer});
    return input;
}

}  // namespace game
