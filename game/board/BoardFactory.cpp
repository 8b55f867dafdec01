// The board's templates and its wiring.
#include "game/board/BoardFactory.h"

#include "engine/core/Scene.h"
#include "game/board/Block.h"
#include "game/board/BlockSpawner.h"
#include "game/board/Grid.h"
#include "game/board/GridConstructor.h"
#include "game/board/Tile.h"
#include "game/connections/LinkFactory.h"
#include "game/connections/LinkManager.h"

namespace game {

engine::TemplatePtr MakeTileTemplate() {
    return engine::MakeTemplate("Tile", [](engine::GameObject& root) {
        root.SetLayer(kTileLayer);
        root.AddComponent<Tile>();
    });
}

engine::TemplatePtr MakeBlockTemplate() {
    return engine::MakeTemplate("Block", [](engine::GameObject& root) {
        engine::GameObject& visuals = root.scene().CreateObject("Visuals", &root.transform());
        Block& block = root.AddComponent<Block>();
        block.blockVisualsTR = engine::Ref<engine::Transform>(visuals.transform());
    });
}

BoardParts BuildBoard(engine::Scene& scene, const BoardSettings& settings, engine::Transform* parent) {
    engine::Scene::BuildBatch batch(scene);
    BoardParts parts;

    engine::GameObject& container = scene.CreateObject("Board", parent);
    container.transform().SetPosition(settings.containerPosition);
    parts.container = engine::Ref<engine::Transform>(container.transform());

    GridConstructor& constructor = scene.CreateObject("GridConstructor", parent).AddComponent<GridConstructor>();
    constructor.tileTemplate = MakeTileTemplate();
    constructor.gridContainer = parts.container;
    parts.constructor = engine::Ref<GridConstructor>(constructor);

    BlockSpawner& spawner = scene.CreateObject("BlockSpawner", parent).AddComponent<BlockSpawner>();
    spawner.blockTemplate = MakeBlockTemplate();
    parts.spawner = engine::Ref<BlockSpawner>(spawner);

    LinkManager& links = scene.CreateObject("LinkManager", parent).AddComponent<LinkManager>();
    links.linkTemplate = MakeLinkTemplate();
    parts.linkManager = engine::Ref<LinkManager>(links);

    Grid& grid = scene.CreateObject("Grid", parent).AddComponent<Grid>();
    grid.gridConstructor = parts.constructor;
    grid.blockSpawner = parts.spawner;
    grid.linkManager = parts.linkManager;
    grid.gridSize = settings.gridSize;
    grid.tileSize = settings.tileSize;
    parts.grid = engine::Ref<Grid>(grid);
    return parts;
}

}  // namespace game
