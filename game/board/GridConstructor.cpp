// Tile placement: columns along +x, rows along +z, centred on the container and shifted a
// quarter tile towards +x; the rows follow the container's y coordinate, as the board always has.
#include "game/board/GridConstructor.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/board/Tile.h"

namespace game {

// Returns gridSize columns of gridSize tiles, or an empty matrix when the size is zero or negative
// or the template is missing. Grid::EnsureMatrix marks the matrix built before it calls this, so
// an empty result is not tried again.
TileMatrix GridConstructor::InitGrid(int gridSize, float tileSize) {
    engine::Scene& s = scene();
    engine::Transform* container = gridContainer.get();
    engine::GameObject& tileContainer = s.CreateObject("Tile container");
    tileContainer.transform().SetParent(container, true);

    const int n = gridSize > 0 ? gridSize : 0;
    TileMatrix tiles(static_cast<std::size_t>(n));
    if (n == 0) return tiles;
    if (!tileTemplate) {
        engine::Log::Error("GridConstructor: no tile template; the board has no tiles.");
        // Not the local matrix, which already has n columns without rows: Grid takes its row count
        // from the number of columns and would index past their ends.
        return TileMatrix{};
    }

    const float sizeF = static_cast<float>(n);
    // From the centre to the middle of the first tile: 5 tiles of size 1 give 2.5 - 0.5 = 2, so
    // with the container at x = 0 the columns run from -1.75 to 2.25.
    const float half = sizeF * tileSize * 0.5f - tileSize * 0.5f;
    const engine::Vec3 p = container ? container->position() : engine::Vec3{0.0f};
    const float cx = tileSize * 0.25f + p.x;
    const float cz = p.y;

    for (int c = 0; c < n; ++c) {
        auto& column = tiles[static_cast<std::size_t>(c)];
        column.resize(static_cast<std::size_t>(n), nullptr);
        for (int r = 0; r < n; ++r) {
            const engine::Vec3 position{cx - half + static_cast<float>(c) * tileSize, 0.0f,
                                        cz - half + static_cast<float>(r) * tileSize};
            engine::GameObject& copy =
                s.Instantiate(*tileTemplate, position, engine::kIdentity, &tileContainer.transform());
            Tile* tile = copy.GetComponent<Tile>();
            if (!tile) tile = &copy.AddComponent<Tile>();
            column[static_cast<std::size_t>(r)] = tile;
            tile->Init(position, true);
            // The same column and row as the tile's place in the matrix, since Grid turns this
            // index into the rules' cell and back into a tile.
            tile->SetTileIndex(c, r);
        }
    }
    return tiles;
}

}  // namespace game
