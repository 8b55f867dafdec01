// Tile map cells: bounds that grow, shrink only when compressed, and typed tile lookups.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/tilemap/Tilemap.h"

namespace {

// A tile type unrelated to engine::Tile, used to check that lookups filter by type. The tests
// place tiles in a map on a scene object and compare its cell bounds after each change, or look
// the tiles up as one type or the other.
struct Water : engine::TileBase {
    using TileBase::TileBase;
};

TEST(Tilemap, BoundsGrowWithTilesAndShrinkOnlyWhenCompressed) {
    engine::Scene scene;
    auto& map = scene.CreateObject("map").AddComponent<engine::Tilemap>();
    EXPECT_EQ(map.cellBounds(), engine::BoundsInt{});
    map.SetTile({2, 3, 0}, std::make_shared<engine::Tile>("a"));
    EXPECT_EQ(map.cellBounds(), (engine::BoundsInt{{2, 3, 0}, {1, 1, 1}}));
    map.SetTile({-1, 5, 0}, std::make_shared<engine::Tile>("b"));
    // Columns -1 to 2 and rows 3 to 5 are now covered: a size of 4 by 3 from the corner (-1, 3).
    EXPECT_EQ(map.cellBounds(), (engine::BoundsInt{{-1, 3, 0}, {4, 3, 1}}));
    map.SetTile({-1, 5, 0}, nullptr);
    EXPECT_EQ(map.cellBounds().size, (engine::IVec3{4, 3, 1})) << "clearing a cell keeps the bounds";
    map.CompressBounds();
    EXPECT_EQ(map.cellBounds(), (engine::BoundsInt{{2, 3, 0}, {1, 1, 1}}));
    map.SetCellBounds({{0, 0, 0}, {2, 2, 1}});
    // The remaining tile at (2, 3) lies outside columns 0 to 1 and rows 0 to 1.
    EXPECT_EQ(map.tileCount(), 0) << "tiles outside new bounds go";
}

TEST(Tilemap, TypedLookups) {
    engine::Scene scene;
    auto& map = scene.CreateObject("map").AddComponent<engine::Tilemap>();
    map.SetTile({0, 0, 0}, std::make_shared<engine::Tile>("grass"));
    map.SetTile({1, 0, 0}, std::make_shared<Water>("sea"));
    EXPECT_EQ(map.GetTile({0, 0, 0})->name, "grass");
    EXPECT_NE(map.GetTile<engine::Tile>({0, 0, 0}), nullptr);
    // There is a tile in this cell, but of another type, so the typed lookup answers as if it were
    // empty.
    EXPECT_EQ(map.GetTile<Water>({0, 0, 0}), nullptr);
    EXPECT_EQ(map.GetTile<Water>({1, 0, 0})->name, "sea");
    EXPECT_EQ(map.GetTile({5, 5, 0}), nullptr);
}

}  // namespace
